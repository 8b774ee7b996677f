add_library(teperino_canvas STATIC Canvas.cpp)
target_include_directories(teperino_canvas PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(teperino_canvas PRIVATE teperino_warnings)
