add_executable(core-tests platform/core/RandomTest.cpp platform/core/ClockTest.cpp platform/core/MessageTextTest.cpp
  platform/core/StartNoticeTest.cpp)
target_link_libraries(core-tests PRIVATE teperino_core teperino_warnings GTest::gtest_main)
gtest_discover_tests(core-tests)
