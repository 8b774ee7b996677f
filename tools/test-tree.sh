# shellcheck shell=bash
# shellcheck disable=SC2034  # read by the scripts that source it
# Sourced by tools/run-tests, tools/update-golden and tools/web-bench, from the top of the source tree: the
# one set of options of the test tree, so that none of them reconfigures it for another and rebuilds it all.
# Warnings are errors here, not for players. tools/play builds in a tree of its own.
test_tree=build
test_tree_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTEPERINO_BENCH=ON -DTEPERINO_WERROR=ON
  -DTEPERINO_WEB_SITE="$PWD/build-web" -DTEPERINO_WEB_ZIP="$PWD/build/teperino-web.zip")
