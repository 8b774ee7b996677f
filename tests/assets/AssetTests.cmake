# The committed pictures as the build lays them out for the game, read through the game's own loader.
add_executable(asset-tests assets/AssetTest.cpp)
target_include_directories(asset-tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(asset-tests PRIVATE TEPERINO_IMAGE_DIR="${CMAKE_BINARY_DIR}/リソース/画像")
target_link_libraries(asset-tests PRIVATE teperino_canvas teperino_warnings GTest::gtest_main)
add_dependencies(asset-tests teperino_images)
gtest_discover_tests(asset-tests)
