# shellcheck shell=bash
# Sourced by the test scripts that compare pictures.
# How many pixels differ between two pictures (ImageMagick), 0 for equal ones. Pictures of two sizes are
# never equal: compare alone would look for the smaller inside the larger. When a picture cannot be read,
# a word that is never 0.
differing_pixels() {
  local sizes first second
  sizes=$(identify -format '%wx%h ' "$1" "$2" 2>/dev/null) || { echo unreadable; return; }
  read -r first second <<<"$sizes"
  [ "$first" = "$second" ] || { echo "sizes:${first}/${second}"; return; }
  compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}
