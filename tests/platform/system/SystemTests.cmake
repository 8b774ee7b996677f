# The OS services: the files as the game reads them.
add_executable(system-tests platform/system/FilesTest.cpp)
target_link_libraries(system-tests PRIVATE teperino_system teperino_warnings GTest::gtest_main)
gtest_discover_tests(system-tests)
