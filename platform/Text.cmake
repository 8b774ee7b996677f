# Text: fontconfig finds the face, FreeType renders it, the canvas receives the runs.
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
add_library(teperino_text STATIC Font.cpp FontFace.cpp Utf8.cpp)
target_include_directories(teperino_text PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(teperino_text
  PUBLIC teperino_canvas
  PRIVATE Freetype::Freetype Fontconfig::Fontconfig teperino_warnings)
