# shellcheck shell=bash
# shellcheck disable=SC2034  # read by the scripts that source it
# Sourced by tools/run-tests, tools/flake-hunt, tools/update-golden and tools/web-bench, from the top of the
# source tree: the one set of options of each test tree, so that none of them reconfigures it for another and
# rebuilds it all.
# Warnings are errors here, not for players. tools/play builds in a tree of its own.
test_tree=build
test_tree_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTEPERINO_BENCH=ON -DTEPERINO_WERROR=ON
  -DTEPERINO_WEB_SITE="$PWD/build-web" -DTEPERINO_WEB_ZIP="$PWD/build/teperino-web.zip")
# The sanitized tree and how its tests run: leaks checked but for the system libraries' own
# (tests/lsan.supp), the real windows on SDL's software renderer, keeping Mesa out of the process, and five
# times the game's bounds for its endings, which the leak check at exit lengthens.
sanitize_tree=build-sanitize
sanitize_tree_options=(-DCMAKE_BUILD_TYPE=Debug -DTEPERINO_SANITIZE=ON -DTEPERINO_BENCH=OFF -DTEPERINO_WERROR=ON)
sanitize_test_env=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  "LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0" TEPERINO_TEST_SOFTWARE_RENDERING=1
  TEPERINO_TEST_EXIT_SLOWDOWN=5)
