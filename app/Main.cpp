// teperino: takes no options and reads no configuration; pictures are found from the working directory.
#include "app/Game.h"
#include "platform/Platform.h"

int main() { return app::RunGame(platform::Start); }
