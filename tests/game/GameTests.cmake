add_executable(game-tests
  game/OperatorRulesTest.cpp
  game/EnemyUpdateTest.cpp
  game/PlayUpdateTest.cpp
  game/SoakTest.cpp)
target_include_directories(game-tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(game-tests PRIVATE teperino_game teperino_warnings GTest::gtest_main)
gtest_discover_tests(game-tests)
