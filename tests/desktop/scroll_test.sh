#!/usr/bin/env bash
# The document window's scroll bar dragged by its thumb: on a new hall's report,
# the vertical bar's thumb pressed and dragged down moves with the pointer and
# the report scrolls along while the button is held; released, both stay where
# they were let go.
#
#   tests/desktop/scroll_test.sh <staged program folder> <output folder>
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
desktop_test scroll "$@"

readonly width=1000 height=800 distance=30
readonly bar_x=$((width - 8))  # the middle of the vertical scroll bar

# thumb: sets thumb_end, the thumb's last row, and thumb_grey, its face.
thumb() {
  read -r thumb_end thumb_grey < <(xwd -id "$main" -silent | xwdtopnm 2>/dev/null |
    pnmcut "$bar_x" 0 1 "$height" | ppmtopgm | pnmtoplainpnm | awk -f "$desktop_dir/thumb.awk")
}

# moved <thumb end> <frame top at most> [<thumb grey>]: the thumb ends at that
# row (within 2 pixels), the report's plan lies that high or higher, and the
# thumb shows that grey (unpressed).
moved() {
  thumb && find_frame && read -r left top right bottom <"$work/frame" || return 1
  [ $((thumb_end - $1)) -le 2 ] && [ $(($1 - thumb_end)) -le 2 ] && [ "$top" -le "$2" ] &&
    { [ -z "${3:-}" ] || [ "$thumb_grey" = "$3" ]; }
}

step "start: a new hall's report in a window of $width x $height"
start_program '^Ardenta$' "$program"
size_main "$width" "$height"
new_hall
plan_frame
thumb || fail "no scroll bar thumb at x=$bar_x"
start_top=$top start_end=$thumb_end released=$thumb_grey

step "the thumb pressed and dragged $distance pixels down"
xdotool mousemove --sync --window "$main" "$bar_x" $((start_end - 5)) mousedown 1 \
        mousemove --sync --window "$main" "$bar_x" $((start_end - 5 + distance / 2)) \
        mousemove --sync --window "$main" "$bar_x" $((start_end - 5 + distance))
await "the thumb and the report to follow the pointer" moved $((start_end + distance)) $((start_top - distance))
held_top=$top

step "the button released"
xdotool mouseup 1
await "the released thumb where it was let go" moved $((start_end + distance)) "$held_top" "$released"
[ "$top" -eq "$held_top" ] || fail "the report moved on the release: its plan at $top, held at $held_top"

pass
