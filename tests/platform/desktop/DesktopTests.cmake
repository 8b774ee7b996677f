# The SDL desktop on any OS: the whole pads module on SDL's virtual pad (no display needed), and the probe
# that the window tests in the OS's folder drive.
find_package(SDL2 REQUIRED)
add_executable(gamepad-tests platform/desktop/GamepadsTest.cpp)
target_include_directories(gamepad-tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(gamepad-tests PRIVATE teperino_desktop SDL2::SDL2 teperino_warnings GTest::gtest_main)
gtest_discover_tests(gamepad-tests)

# What both OS pieces share: the window's scale, place and kept size, the single-copy lock's words.
add_executable(desktop-rules-tests platform/desktop/WindowScaleTest.cpp platform/desktop/WindowSizeKeeperTest.cpp
  platform/desktop/SingleCopyTest.cpp)
target_link_libraries(desktop-rules-tests PRIVATE teperino_desktop_rules teperino_warnings GTest::gtest_main)
gtest_discover_tests(desktop-rules-tests)

# A real window showing a known frame, printing the keys it holds.
add_executable(window-probe platform/desktop/WindowProbe.cpp)
target_include_directories(window-probe PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(window-probe PRIVATE teperino_desktop teperino_text SDL2::SDL2 teperino_warnings)

# The presenter on SDL's software renderer over a surface: what reaches the output, bars included.
add_executable(frame-presenter-tests platform/desktop/FramePresenterTest.cpp)
target_include_directories(frame-presenter-tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(frame-presenter-tests PRIVATE teperino_desktop SDL2::SDL2 teperino_warnings GTest::gtest_main)
gtest_discover_tests(frame-presenter-tests)
