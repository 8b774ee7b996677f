add_executable(core-tests platform/RandomTest.cpp platform/ClockTest.cpp platform/MessageTextTest.cpp)
target_link_libraries(core-tests PRIVATE teperino_core teperino_warnings GTest::gtest_main)
gtest_discover_tests(core-tests)
