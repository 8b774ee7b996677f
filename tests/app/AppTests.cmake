add_executable(app-tests
  app/ScreenTest.cpp app/GameRunTest.cpp app/GoldenFrameTest.cpp app/DataDirectoryTest.cpp
  app/ScreenWordsTest.cpp app/ImageSetTest.cpp)
target_include_directories(app-tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(app-tests PRIVATE TEPERINO_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/app/golden"
  TEPERINO_DEJAVU_ONLY_CONF="${CMAKE_CURRENT_SOURCE_DIR}/app/dejavu-only.conf")
find_package(Freetype REQUIRED)
target_link_libraries(app-tests PRIVATE teperino_app teperino_shared Freetype::Freetype teperino_warnings
  GTest::gtest_main)
add_dependencies(app-tests teperino_images)
# Run beside the pictures, as the game is.
gtest_discover_tests(app-tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

add_executable(scripted-game app/ScriptedGame.cpp)
target_include_directories(scripted-game PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(scripted-game PRIVATE teperino_app teperino_warnings)
add_test(NAME scripted-game COMMAND scripted-game WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

add_test(NAME scripted-game-without-fonts COMMAND scripted-game WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(scripted-game-without-fonts PROPERTIES
  ENVIRONMENT "FONTCONFIG_FILE=${CMAKE_CURRENT_SOURCE_DIR}/app/no-fonts.conf")

teperino_test_tool(VALGRIND valgrind)
if(VALGRIND)
  add_test(NAME scripted-game-memcheck
    COMMAND ${VALGRIND} --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite
            --show-leak-kinds=definite $<TARGET_FILE:scripted-game>
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(scripted-game-memcheck PROPERTIES LABELS "valgrind;slow")
endif()

# The golden frames as this build draws them offscreen: the goldens themselves on Debian 12's FreeType, within
# the golden test's bound elsewhere. The windows must show these pixel for pixel.
add_test(NAME offscreen-frames COMMAND app-tests --gtest_filter=GoldenFrameTest.* WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(offscreen-frames PROPERTIES
  ENVIRONMENT "TEPERINO_FRAMES_OUT=${CMAKE_BINARY_DIR}/offscreen-frames" FIXTURES_SETUP offscreen-frames)

add_test(NAME game-window
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/app/game-window-test.sh $<TARGET_FILE:teperino> $<TARGET_FILE:teperino-sim>
      $<TARGET_FILE:send-close> ${CMAKE_BINARY_DIR}/offscreen-frames
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(game-window PROPERTIES LABELS "xvfb" TIMEOUT 300 RESOURCE_LOCK display
  FIXTURES_REQUIRED offscreen-frames)

add_test(NAME install-layout
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/app/install-test.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:teperino-sim>
      ${CMAKE_BINARY_DIR}/offscreen-frames)
set_tests_properties(install-layout PROPERTIES LABELS "xvfb" TIMEOUT 120 RESOURCE_LOCK display
  FIXTURES_REQUIRED offscreen-frames)

add_test(NAME game-lock-per-user
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/per-user-lock-test.sh $<TARGET_FILE:teperino>
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(game-lock-per-user PROPERTIES
  LABELS "xvfb" TIMEOUT 120 SKIP_RETURN_CODE 77 RESOURCE_LOCK display)

# Its own runtime directory, so it shares no lock with the other window tests. -noreset: the X server
# would otherwise reset as the killed copy, its last client, goes, and refuse the next one meanwhile.
add_test(NAME game-lock-restart
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24 -noreset"
    bash ${CMAKE_CURRENT_SOURCE_DIR}/app/lock-restart-test.sh $<TARGET_FILE:teperino>
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(game-lock-restart PROPERTIES LABELS "xvfb" TIMEOUT 240)

# The start trace on the scripted game's start: nothing unless asked; asked, the pictures and faces the
# start loaded, then the first frame, and nothing after it.
add_test(NAME start-trace-unasked COMMAND scripted-game WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(start-trace-unasked PROPERTIES ENVIRONMENT "TEPERINO_START_TRACE=" FAIL_REGULAR_EXPRESSION "start: ")
add_test(NAME start-trace COMMAND scripted-game WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(start-trace PROPERTIES ENVIRONMENT "TEPERINO_START_TRACE=1"
  PASS_REGULAR_EXPRESSION "start: pictures +[0-9.]+ ms  steady [0-9]+ us  29 calls, [0-9.]+ ms in them\nstart: faces +[0-9.]+ ms  steady [0-9]+ us  3 calls, [0-9.]+ ms in them\n(start: waits [^\n]*\n)?start: first frame +[0-9.]+ ms  steady [0-9]+ us\n"
  FAIL_REGULAR_EXPRESSION "start: first frame.*start: ")
