# The desktop's Linux pieces that need no display: the single-copy lock, what the X server's errors mean,
# the drivers to try, the signals, libdecor's lines held back.
add_executable(linux-tests
  platform/desktop/linux/InstanceLockTest.cpp platform/desktop/linux/WindowFateTest.cpp
  platform/desktop/linux/DriverChoiceTest.cpp platform/desktop/linux/WaylandWindowSizeTest.cpp
  platform/desktop/linux/QuitSignalsTest.cpp platform/desktop/linux/LibdecorLinesTest.cpp)
target_link_libraries(linux-tests PRIVATE teperino_desktop_linux teperino_warnings GTest::gtest_main)
gtest_discover_tests(linux-tests)

# The real window on an X server of its own (xvfb-run), captured and compared with the offscreen frame.
find_package(X11 REQUIRED)
add_executable(send-close platform/desktop/linux/SendClose.cpp)
target_link_libraries(send-close PRIVATE X11::X11 teperino_warnings)
add_executable(silent-display platform/desktop/linux/SilentDisplay.cpp)
target_link_libraries(silent-display PRIVATE teperino_warnings)
add_test(NAME window-on-x-server
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/linux/window-probe-test.sh $<TARGET_FILE:window-probe> $<TARGET_FILE:send-close>
      $<TARGET_FILE:silent-display>)
set_tests_properties(window-on-x-server PROPERTIES LABELS xvfb TIMEOUT 120)

# The window on a 4K screen under a real window manager: scale, full screen, focus, minimise, close, pads.
add_test(NAME window-on-desktop
  COMMAND xvfb-run -a -s "-screen 0 3840x2160x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/linux/desktop-test.sh $<TARGET_FILE:window-probe>)
set_tests_properties(window-on-desktop PROPERTIES LABELS xvfb TIMEOUT 300)

# The 3x window and openbox's frame on a 2560x1440 screen: the frame counts, so 2x, inside the screen.
add_test(NAME window-frame-fits
  COMMAND xvfb-run -a -s "-screen 0 2560x1440x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/linux/frame-fit-test.sh $<TARGET_FILE:window-probe>)
set_tests_properties(window-frame-fits PROPERTIES LABELS xvfb TIMEOUT 60)

# Native Wayland: weston nested in an Xvfb of its own (x11 backend, scale 2), keys typed into that Xvfb;
# wayland-info tells when it answers. Skipped without weston, but in the -Werror trees.
teperino_test_tool(TEPERINO_WESTON weston)
teperino_test_tool(TEPERINO_WAYLAND_INFO wayland-info)
add_test(NAME window-on-wayland
  COMMAND xvfb-run -a -s "-screen 0 1920x1080x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/linux/wayland-test.sh $<TARGET_FILE:window-probe> $<TARGET_FILE:teperino>)
set_tests_properties(window-on-wayland PROPERTIES LABELS "wayland;xvfb" TIMEOUT 300 SKIP_RETURN_CODE 77)
# The desktops players use, on a 1366x768 laptop's screen: GNOME's mutter, KDE's KWin and sway nested in an
# Xvfb of their own; fluxbox on X11.
add_test(NAME window-on-wayland-desktops
  COMMAND xvfb-run -a -s "-screen 0 1366x768x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/linux/wayland-desktops-test.sh $<TARGET_FILE:window-probe>)
set_tests_properties(window-on-wayland-desktops PROPERTIES LABELS "wayland;xvfb" TIMEOUT 300)
add_test(NAME window-under-fluxbox
  COMMAND xvfb-run -a -s "-screen 0 1366x768x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/linux/fluxbox-test.sh $<TARGET_FILE:window-probe>)
set_tests_properties(window-under-fluxbox PROPERTIES LABELS xvfb TIMEOUT 120)
if(TEPERINO_SANITIZE)
  # The title bar plugin and the EGL driver are loaded and unloaded by libdecor and SDL, so LeakSanitizer
  # meets their leaks as unknown modules that no suppression can name. Leaks stay checked in the same code
  # on X11; here the sanitizers check addresses and undefined behaviour.
  set_tests_properties(window-on-wayland window-on-wayland-desktops PROPERTIES
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
endif()

