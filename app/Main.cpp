// teperino: takes no options and reads no configuration; pictures are found from the working
// directory, or beside the installed program (app/DataDirectory.h).
#include "app/Game.h"
#include "platform/Platform.h"

int main() { return app::RunGame(platform::Start); }
