# Gamepads: the pad-to-key mapping alone, and the whole module on SDL's virtual pad (no display needed).
find_package(SDL2 REQUIRED)
add_executable(gamepad-tests platform/PadKeysTest.cpp platform/GamepadsTest.cpp)
target_include_directories(gamepad-tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(gamepad-tests PRIVATE teperino_window SDL2::SDL2 teperino_warnings GTest::gtest_main)
gtest_discover_tests(gamepad-tests)
