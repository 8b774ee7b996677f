add_executable(sim-tests sim/SimTest.cpp)
target_compile_definitions(sim-tests PRIVATE TEPERINO_SIM="$<TARGET_FILE:teperino-sim>")
target_link_libraries(sim-tests PRIVATE teperino_warnings GTest::gtest_main)
add_dependencies(sim-tests teperino-sim)
gtest_discover_tests(sim-tests)

# The deb-src entries tools/install-deps adds, taken from fixtures of the supported releases' apt setups.
add_test(NAME deb-src-entries
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/deb-src-entries-test.sh ${PROJECT_SOURCE_DIR}/tools/lib/deb-src-entries)

# The C++ as .clang-format has it, by the clang-format pinned in tools/format/package.json, under node; the
# JavaScript as ESLint, pinned in tests/tools/js-lint, has it. Both are the tests' own tools: required in the
# -Werror trees, skipped where they were never installed (a source package's tests).
teperino_test_tool(TEPERINO_NODE node nodejs)
if(TEPERINO_NODE)
  if(TEPERINO_WERROR)
    set(pinned_tools required)
  else()
    set(pinned_tools optional)
  endif()
  add_test(NAME clang-format
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/format-test.sh ${PROJECT_SOURCE_DIR} ${TEPERINO_NODE} ${pinned_tools})
  set_tests_properties(clang-format PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME js-lint
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/js-lint-test.sh ${PROJECT_SOURCE_DIR} ${TEPERINO_NODE} ${pinned_tools})
  set_tests_properties(js-lint PROPERTIES SKIP_RETURN_CODE 77)
endif()
