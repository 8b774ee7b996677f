# BlendSpan against the rule, natively and, in the browser build's tree, for WebAssembly with the canvas's
# own flags (its SIMD), where WebTests.cmake runs it under node.
add_executable(canvas-blend-span-check ${CMAKE_CURRENT_LIST_DIR}/BlendSpanCheck.cpp)
target_include_directories(canvas-blend-span-check PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(canvas-blend-span-check PRIVATE teperino_canvas_code teperino_warnings)
if(EMSCRIPTEN)
  # One script for node, the wasm inside it: this emscripten would fetch a wasm file by its path, which
  # node's fetch cannot.
  target_link_options(canvas-blend-span-check PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
endif()
