#!/usr/bin/env bash
# The README's pictures (docs/*.png, taken by scripts/screenshots) are what the program shows:
# along the same road, each of the four windows comes to match its picture pixel for pixel.
# Two things on them move: the owl blinks once a second in its corner, and the name box's
# cursor blinks until ten seconds after the last key; each window is taken again until the
# owl and the cursor stand as in the picture, and fails when it never matches.
source "$(dirname "$0")/lib.sh"
source "$here/readme_pictures.sh"
app=$1
docs="$source_dir/docs"

# matches NAME WINDOW: the window as it is now is docs/NAME.png; $work/difference says by how
# many pixels it is not.
matches() {
  window_picture "$2" "$work/$1.png"
  compare -metric AE "$docs/$1.png" "$work/$1.png" null: >"$work/difference" 2>&1 || true
  [[ "$(cat "$work/difference")" == "0" ]]
}

picture() {
  local deadline=$((SECONDS + guard))
  while [[ $SECONDS -lt $deadline ]]; do
    matches "$1" "$2" && { echo "docs/$1.png: the same"; return 0; }
    # The owl stands as pictured one second in three; a look that takes a whole cycle on a
    # busy machine would come back at the same moment of it each time, so the next waits a
    # random part of a second.
    sleep "0.$((RANDOM % 10))"
  done
  [[ -n ${ZARVENTO_SHOTS:-} ]] && cp "$work/$1.png" "$ZARVENTO_SHOTS/$1-differs.png"
  fail "the window is not as docs/$1.png shows it: $(cat "$work/difference") pixels differ"
}

readme_road "$app"
