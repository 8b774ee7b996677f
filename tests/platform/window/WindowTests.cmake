# The window's pieces that need no display: key map, frame pacing, single-copy lock, pause and quit, the
# scale and place, the drivers to try, what the X server's errors mean.
add_executable(window-tests
  platform/window/KeyMapTest.cpp platform/window/FramePacerTest.cpp platform/window/InstanceLockTest.cpp
  platform/window/WindowActivityTest.cpp platform/window/WindowKeysTest.cpp platform/window/DisplayScaleTest.cpp
  platform/window/WindowFateTest.cpp platform/window/DriverChoiceTest.cpp)
target_link_libraries(window-tests PRIVATE teperino_window teperino_warnings GTest::gtest_main)
gtest_discover_tests(window-tests)

# The real window on an X server of its own (xvfb-run), captured and compared with the offscreen frame.
find_package(X11 REQUIRED)
add_executable(window-probe platform/window/WindowProbe.cpp)
target_link_libraries(window-probe PRIVATE teperino_window teperino_text SDL2::SDL2 teperino_warnings)
add_executable(send-close platform/window/SendClose.cpp)
target_link_libraries(send-close PRIVATE X11::X11 teperino_warnings)
add_executable(silent-display platform/window/SilentDisplay.cpp)
target_link_libraries(silent-display PRIVATE teperino_warnings)
add_test(NAME window-on-x-server
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/window/window-probe-test.sh $<TARGET_FILE:window-probe> $<TARGET_FILE:send-close>
      $<TARGET_FILE:silent-display>)
set_tests_properties(window-on-x-server PROPERTIES LABELS xvfb TIMEOUT 120)

# The window on a 4K screen under a real window manager: scale, full screen, focus, minimise, close, pads.
add_test(NAME window-on-desktop
  COMMAND xvfb-run -a -s "-screen 0 3840x2160x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/window/desktop-test.sh $<TARGET_FILE:window-probe>)
set_tests_properties(window-on-desktop PROPERTIES LABELS xvfb TIMEOUT 300)

# The 3x window and openbox's frame on a 2560x1440 screen: the frame counts, so 2x, inside the screen.
add_test(NAME window-frame-fits
  COMMAND xvfb-run -a -s "-screen 0 2560x1440x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/window/frame-fit-test.sh $<TARGET_FILE:window-probe>)
set_tests_properties(window-frame-fits PROPERTIES LABELS xvfb TIMEOUT 60)

# Native Wayland: weston nested in an Xvfb of its own (x11 backend, scale 2), keys typed into that Xvfb.
add_test(NAME window-on-wayland
  COMMAND xvfb-run -a -s "-screen 0 1920x1080x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/window/wayland-test.sh $<TARGET_FILE:window-probe> $<TARGET_FILE:teperino>)
set_tests_properties(window-on-wayland PROPERTIES LABELS "wayland;xvfb" TIMEOUT 300 SKIP_RETURN_CODE 77)
if(TEPERINO_SANITIZE)
  # The title bar plugin and the EGL driver are loaded and unloaded by libdecor and SDL, so LeakSanitizer
  # meets their leaks as unknown modules that no suppression can name. Leaks stay checked in the same code
  # on X11; here the sanitizers check addresses and undefined behaviour.
  set_tests_properties(window-on-wayland PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
endif()

# Gamepads: the pad-to-key mapping alone, and the whole module on SDL's virtual pad (no display needed).
find_package(SDL2 REQUIRED)
add_executable(gamepad-tests platform/window/PadKeysTest.cpp platform/window/GamepadsTest.cpp)
target_include_directories(gamepad-tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(gamepad-tests PRIVATE teperino_window SDL2::SDL2 teperino_warnings GTest::gtest_main)
gtest_discover_tests(gamepad-tests)
