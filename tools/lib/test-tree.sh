# shellcheck shell=bash
# shellcheck disable=SC2034  # read by the scripts that source it
# Sourced by tools/flake-hunt, tools/update-golden and tools/web-bench, from the top of the source tree:
# where the test trees of CMakePresets.json live, so that none of the scripts reconfigures a tree for another
# and rebuilds it all. Each tree's options, and how its tests run, are its preset's.
# The plain tree (preset test): warnings are errors here, not for players; tools/play builds its own.
test_tree=build
# The sanitized tree (preset sanitize): its tests run with leaks checked but for the system libraries'
# own (tests/lsan.supp), the real windows on SDL's software renderer, keeping Mesa out of the process, and
# five times the game's bounds for its endings, which the leak check at exit lengthens.
sanitize_tree=build-sanitize
