# BlendSpan against the rule, natively and, in the browser build's tree, for WebAssembly with the canvas's
# own flags (its SIMD), where WebTests.cmake runs it under node.
add_executable(canvas-blend-span-check ${CMAKE_CURRENT_LIST_DIR}/BlendSpanCheck.cpp)
target_include_directories(canvas-blend-span-check PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(canvas-blend-span-check PRIVATE teperino_canvas_code teperino_warnings)
# In the browser's tree, linked as its home links a check that node runs (cmake/home/web.cmake).
target_link_options(canvas-blend-span-check PRIVATE ${TEPERINO_NODE_CHECK_LINK_OPTIONS})
