add_executable(sim-tests sim/SimTest.cpp)
target_compile_definitions(sim-tests PRIVATE TEPERINO_SIM="$<TARGET_FILE:teperino-sim>")
target_link_libraries(sim-tests PRIVATE teperino_warnings GTest::gtest_main)
add_dependencies(sim-tests teperino-sim)
gtest_discover_tests(sim-tests)

# The deb-src entries tools/install-deps adds, taken from fixtures of the supported releases' apt setups.
add_test(NAME deb-src-entries
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/deb-src-entries-test.sh ${PROJECT_SOURCE_DIR}/tools/lib/deb-src-entries)

# The C++ as .clang-format has it, by the clang-format pinned in tools/format/package.json, under node.
teperino_test_tool(TEPERINO_NODE node nodejs)
if(TEPERINO_NODE)
  if(TEPERINO_WERROR)
    set(formatter required)
  else()
    set(formatter optional)
  endif()
  add_test(NAME clang-format
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/format-test.sh ${PROJECT_SOURCE_DIR} ${TEPERINO_NODE} ${formatter})
  set_tests_properties(clang-format PROPERTIES SKIP_RETURN_CODE 77)
endif()
