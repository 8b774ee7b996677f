# The desktop's Windows piece, in the cross build when it is asked for tests (tools/windows --test): the
# mutex's name and what a start makes of the mutex, UTF-8 made wide, paths past MAX_PATH, warning lines in a console
# of any code page, the frame and the window's plan at
# each dpi. They call Windows, so they run under Wine, in the prefix tests/dist/windows/windows-test.sh makes;
# the program stays in the CMake tree, out of the player's folder. googletest is built for Windows here,
# from Debian's sources (googletest).
set(TEPERINO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "googletest's sources, built for the cross build's tests")
if(NOT EXISTS "${TEPERINO_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "TEPERINO_GOOGLETEST_SOURCE: no googletest sources at ${TEPERINO_GOOGLETEST_SOURCE} "
    "(tools/install-deps --windows installs them)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "googletest: gtest alone")
set(INSTALL_GTEST OFF CACHE BOOL "googletest: nothing installed")
add_subdirectory(${TEPERINO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(TEPERINO_SYSTEM_WINDOWS_TESTS ${PROJECT_SOURCE_DIR}/tests/platform/system/windows)
add_executable(windows-tests
  ${CMAKE_CURRENT_LIST_DIR}/InstanceMutexTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowPlanForDpiTest.cpp
  ${TEPERINO_SYSTEM_WINDOWS_TESTS}/WideTextTest.cpp ${TEPERINO_SYSTEM_WINDOWS_TESTS}/LongPathTest.cpp
  ${TEPERINO_SYSTEM_WINDOWS_TESTS}/WarningConsoleTest.cpp)
target_compile_definitions(windows-tests PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(windows-tests PRIVATE teperino_desktop_windows teperino_system teperino_warnings GTest::gtest_main)
# One file Wine runs as it is, with no runtime DLLs to find beside it.
target_link_options(windows-tests PRIVATE -static)

# The Wine test's eyes and hands on Windows' side: a file held open, a window's text read.
add_executable(windows-probe ${PROJECT_SOURCE_DIR}/tests/dist/windows/WindowsProbe.cpp)
target_compile_definitions(windows-probe PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)
target_link_libraries(windows-probe PRIVATE teperino_warnings)
target_link_options(windows-probe PRIVATE -static -municode)
