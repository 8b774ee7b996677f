# shellcheck shell=bash
# Sourced by tools/web, tools/web-bench and tools/windows. CMake keeps the path of each library it has found,
# so a cross tree whose libraries were built again under a new prefix (other versions or other steps in
# tools/lib/cross-libs) would still link the old ones: a tree holding any path under another prefix of the
# same cache is configured afresh. Its objects stay, and are reused where their flags are the same.
forget_other_prefix() {  # tree prefix
  local cache=$1/CMakeCache.txt
  if [ -f "$cache" ] && grep -F "=${2%/*}/" "$cache" | grep -qvF "=$2"; then rm -f "$cache"; fi
}
