# Text: needs a Japanese face installed (fonts-ipafont-gothic), nothing else.
add_executable(text-tests platform/text/FontTest.cpp platform/text/Utf8Test.cpp)
target_link_libraries(text-tests PRIVATE teperino_text teperino_warnings GTest::gtest_main)
gtest_discover_tests(text-tests)

