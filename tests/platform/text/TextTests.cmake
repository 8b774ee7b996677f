# Text: needs a Japanese face installed (fonts-ipafont-gothic), nothing else.
add_executable(text-tests platform/text/FontTest.cpp platform/text/Utf8Test.cpp)
target_link_libraries(text-tests PRIVATE teperino_text teperino_warnings GTest::gtest_main)
gtest_discover_tests(text-tests)

# Speed of text drawing and font creation (Google Benchmark); not a test.
if(TEPERINO_BENCH)
  find_package(benchmark REQUIRED)
  add_executable(text-bench platform/text/TextBench.cpp)
  target_link_libraries(text-bench PRIVATE teperino_text teperino_warnings benchmark::benchmark)
endif()
