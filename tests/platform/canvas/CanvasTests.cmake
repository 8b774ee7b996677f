# The canvas, the picture loader and its read-ahead; the loader tests read the files in
# platform/canvas/fixtures/.
add_executable(canvas-tests platform/canvas/CanvasTest.cpp platform/canvas/ImageLoaderTest.cpp
  platform/canvas/ImageReadAheadTest.cpp)
target_include_directories(canvas-tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(canvas-tests PRIVATE TEPERINO_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/platform/canvas/fixtures")
target_link_libraries(canvas-tests PRIVATE teperino_canvas teperino_warnings GTest::gtest_main)
gtest_discover_tests(canvas-tests)

# A short fuzzing run of the loader, when clang is there to build the fuzzer: its clang tree, corpus and
# findings go under this tree.
teperino_test_tool(TEPERINO_CLANGXX clang++)
if(TEPERINO_CLANGXX)
  add_test(NAME fuzz-image-loader-short
    COMMAND ${PROJECT_SOURCE_DIR}/tools/fuzz-image-loader --tree ${CMAKE_BINARY_DIR}/fuzz-tree 20)
  set_tests_properties(fuzz-image-loader-short PROPERTIES LABELS slow TIMEOUT 1200)
endif()

include(platform/canvas/BlendSpanCheck.cmake)
add_test(NAME canvas-blend-span COMMAND canvas-blend-span-check)
