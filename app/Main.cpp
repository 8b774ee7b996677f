// teperino: takes no options and reads no configuration; pictures are found from the working
// directory, or beside the installed program (app/DataDirectory.h).
#include "app/Game.h"
#include "platform/Platform.h"

// With the arguments it ignores, main is the program's one entry on every WebAssembly toolchain (an empty
// main is wrapped by some), so the page's asyncify list names it alone.
int main(int, char**) { return app::RunGame(platform::Start); }
