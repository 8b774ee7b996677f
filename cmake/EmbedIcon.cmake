# Writes the window's icon (a PNG) into a C++ source as bytes, so that the window needs no file at run time.
# Usage: cmake -DINPUT=icon.png -DOUTPUT=WindowIconPng.cpp -P EmbedIcon.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT} by EmbedIcon.cmake.\n"
  "#include \"platform/desktop/WindowIcon.h\"\n\n"
  "namespace platform {\n\nconst std::uint8_t kWindowIconPng[] = {${bytes}};\n"
  "const std::size_t kWindowIconPngBytes = sizeof kWindowIconPng;\n\n}  // namespace platform\n")
