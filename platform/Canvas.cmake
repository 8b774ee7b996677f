# The software canvas and the picture decoders; nothing here knows SDL.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

add_library(teperino_canvas STATIC
  Canvas.cpp CanvasPng.cpp Image.cpp ImageDecode.cpp PngDecode.cpp JpegDecode.cpp)
target_include_directories(teperino_canvas PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(teperino_canvas PRIVATE PNG::PNG JPEG::JPEG teperino_warnings)
# Drawing is the whole of a frame's cost: let the compiler vectorise the fill and blend loops.
target_compile_options(teperino_canvas PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O3>)
