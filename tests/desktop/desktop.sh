# A desktop for a program of the suite, worked from outside as a user works it:
# a virtual X server (Xvfb) with a window manager (openbox), a German locale,
# input through the X server (xdotool), pictures read back from it (xwd, netpbm).
# Every wait polls what the screen or the disk shows up to a deadline
# (ARD_DESKTOP_WAIT seconds, default 90), so a slow machine only takes longer.
# Sourced by tests/desktop/*_test.sh and tools/screenshot.sh.

desktop_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wait_seconds=${ARD_DESKTOP_WAIT:-90}
current_step="set-up"
work="" out="" name="" xvfb_pid="" wm_pid="" program_pid="" main=""

step() {
  current_step=$1
  echo "$name: $1"
}

# Ends the run: pictures of the screen, the logs and the files made go into the
# output folder.
fail() {
  echo "$name: FAILED at \"$current_step\": $*" >&2
  if [ -n "$out" ] && [ -n "$work" ]; then
    mkdir -p "$out"
    if [ -n "$xvfb_pid" ] && xdpyinfo >/dev/null 2>&1; then
      picture "$out/$name-failure.png" || true
      echo "$name: the screen at the failure: $out/$name-failure.png" >&2
    fi
    cp -r "$work" "$out/$name-files" 2>/dev/null || true
  fi
  exit 1
}

pass() {
  echo "$name: passed"
  exit 0
}

# desktop_start <output folder> <name>: checks what the run needs, starts the X
# server and the window manager.
desktop_start() {
  out=$(realpath -m "$1")
  name=$2
  local missing=()
  for tool in Xvfb:xvfb openbox:openbox xdotool:xdotool xwd:x11-apps xwininfo:x11-utils xprop:x11-utils \
              xdpyinfo:x11-utils xwdtopnm:netpbm pnmtopng:netpbm pnmpaste:netpbm pdftotext:poppler-utils; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool%%:*} (Debian package ${tool#*:})")
  done
  [ ${#missing[@]} -eq 0 ] || fail "missing: ${missing[*]}; tools/deps.sh installs them"
  locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' || fail "the locale de_DE.UTF-8 is missing; tools/deps.sh generates it"
  rm -rf "${out:?}/$name-failure.png" "${out:?}/$name-files"
  work=$(mktemp -d /tmp/ard_desktop_XXXXXX)
  mkdir -p "$work/home" "$work/run"
  chmod 700 "$work/run"
  trap desktop_stop EXIT

  # -noreset: the server would reset when its last client leaves, and refuse
  # the next one meanwhile.
  Xvfb -displayfd 9 -noreset -screen 0 1280x1700x24 -nolisten tcp 9>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  await "the X server" test -s "$work/display"
  export DISPLAY=":$(head -n 1 "$work/display")"
  await "the X server" xdpyinfo
  HOME="$work/home" openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  await "the window manager" wm_ready
}

# desktop_test <name> <staged program folder> <output folder>: a test's
# arguments checked and its desktop started; program is the staged Ardenta.
desktop_test() {
  [ $# -eq 3 ] || { echo "usage: $0 <staged program folder> <output folder>" >&2; exit 2; }
  program=$(realpath "$2")/Ardenta
  desktop_start "$3" "$1"
}

desktop_stop() {
  for pid in $program_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  [ -n "$work" ] && rm -rf "$work"
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# await <what> <command...>: polls the command until it succeeds.
await() {
  local what=$1
  shift
  local end=$((SECONDS + wait_seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || fail "waited ${wait_seconds}s for $what"
    sleep 0.1
  done
}

# start_program <title regex> <program> [arguments...]: starts it as a German
# user in the work folder (its home in there too) and waits until its window
# has the focus.
start_program() {
  local title=$1
  shift
  (cd "$work" && exec env -u QT_QPA_PLATFORM -u LANGUAGE HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
     LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$@" >"$work/program.log" 2>&1) &
  program_pid=$!
  await "a window titled $title" shown "$title"
  main=$(shown "$title")
  await_active "$title"
}

# shown <regex>: the first shown window whose title matches.
shown() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .; }

# active_is <regex>: the window manager's active window is titled so and has the
# keyboard focus (keys sent before the focus arrives would be lost).
active_is() {
  local id
  id=$(xdotool getactivewindow 2>/dev/null) && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] &&
    xdotool getwindowname "$id" | grep -qE "$1"
}

# await_active <regex>: waits until the window that has the focus is titled so.
await_active() { await "a focused window titled $1" active_is "$1"; }

await_file() { await "the file $1" test -s "$1"; }

# await_exit: waits for the program to end and wants its exit code 0.
await_exit() {
  local end=$((SECONDS + wait_seconds))
  while kill -0 "$program_pid" 2>/dev/null; do
    [ $SECONDS -lt $end ] || fail "waited ${wait_seconds}s for the program to end"
    sleep 0.1
  done
  local code=0
  wait "$program_pid" || code=$?
  program_pid=""
  [ "$code" -eq 0 ] || fail "the program ended with exit code $code"
}

# size_main <width> <height>: the main window in that size, wholly on the screen.
size_main() {
  xdotool windowmove "$main" 10 10 windowsize "$main" "$1" "$2"
  await "the main window to be $1 x $2" main_size_is "$1" "$2"
}

main_size_is() {
  local info
  info=$(xwininfo -id "$main")
  grep -q "Width: $1\$" <<<"$info" && grep -q "Height: $2\$" <<<"$info"
}

keys() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 30 -- "$1"; }

# click / double_click <window> <x> <y>: the left button at a point of a window.
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }
double_click() { xdotool mousemove --sync --window "$1" "$2" "$3" click --repeat 2 --delay 80 1; }
right_click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 3; }

# drag <window> <x1> <y1> <x2> <y2>: the left button pressed at one point, moved
# through the middle to the other and released there.
drag() {
  xdotool mousemove --sync --window "$1" "$2" "$3" mousedown 1 \
          mousemove --sync --window "$1" $((($2 + $4) / 2)) $((($3 + $5) / 2)) \
          mousemove --sync --window "$1" "$4" "$5" mouseup 1
}

# gone <window>: the window is no longer shown.
gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# await_dialog <title regex>: waits until a window so titled has the focus and
# sets dialog to it.
await_dialog() {
  await_active "$1"
  dialog=$(xdotool getactivewindow)
}

# await_closed <window> <what>: waits until the window is gone and the main
# window has the focus again.
await_closed() {
  await "$2 to close" gone "$1"
  await_active '^Ardenta - '
}

# popups: the pop-up windows shown (menus, drop-down and completion lists, not
# tool tips): mapped windows of a program right below the root, which the
# window manager does not frame (it frames the others; its own windows have no
# class).
popups() {
  local id
  for id in $(xdotool search --maxdepth 1 --onlyvisible --class . 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || echo "$id"
  done
}

popup_shown() { [ -n "$(popups)" ]; }
no_popup() { [ -z "$(popups)" ]; }

# await_popup <what>: waits for a pop-up window and sets popup to it.
await_popup() {
  await "$1 to open" popup_shown
  popup=$(popups | head -n 1)
}

# geometry <window>: x, y (on the screen), width and height.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                           /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }'
}

# menu_entry <number> <entries>: clicks the entry (from 1) of the pop-up menu
# shown, whose entries share its height.
menu_entry() {
  local x y w h
  read -r x y w h < <(geometry "$popup")
  xdotool mousemove --sync $((x + w / 2)) $((y + h * (2 * $1 - 1) / (2 * $2))) click 1
}

# control_point <window> <dialog id> <control id> [<x> <y>]: the point of a
# control of one of Ardenta's dialog templates in the dialog's window: its
# middle, or x, y dialog units from its corner. The window's size against the
# template's gives the units.
control_point() {
  local size
  size=$(xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }')
  awk -v dialog="$2" -v control="$3" -v px="${4:-}" -v py="${5:-}" -v size="$size" '
    { gsub(/"[^"]*"/, "\"\""); $0 = $0 }
    $1 == "dialog" { inside = $2 == dialog; if (inside) { dw = $4; dh = $5 } next }
    $1 == "end" { inside = 0; next }
    inside && $2 == control {
      x = $4; y = $5; cx = $6; cy = $7
      if ($1 == "combobox") cy = 12  # a closed one is as high as a field; the template gives it open
      found = 1
    }
    END {
      if (!found) exit 1
      split(size, s, " ")
      if (px == "") { px = cx / 2; py = cy / 2 }
      printf "%d %d\n", (x + px) * s[1] / dw, (y + py) * s[2] / dh
    }' "$desktop_dir"/../../res/ardenta/*.txt || fail "dialog $2 has no control $3"
}

# click_control <window> <dialog id> <control id> [<x> <y>]: a click on it.
click_control() {
  local point
  point=$(control_point "$@")
  click "$1" $point
}

# click_lowest <window>: a click on the lowest thing the window shows on its
# background: a message box's button.
click_lowest() {
  local point
  point=$(xwd -id "$1" -silent | xwdtopnm 2>/dev/null | ppmtopgm | pnmtoplainpnm | awk -f "$desktop_dir/lowest.awk") ||
    fail "window $1 shows nothing to click"
  click "$1" $point
}

# plan_frame: left, top, right, bottom of the floor plan's frame in the main
# window (the first black frame that the window shows).
plan_frame() {
  await "a floor plan in the window" find_frame
  read -r left top right bottom <"$work/frame"
}

find_frame() {
  xwd -id "$main" -silent | xwdtopnm 2>/dev/null | ppmtopgm | pnmtoplainpnm |
    awk -f "$desktop_dir/frame.awk" >"$work/frame"
}

# on_plan <x> <y>: the window point of a point of a 40 m x 20 m hall's floor.
on_plan() {
  echo $((left + ($1 * (right - left) + 20) / 40)) $((bottom - ($2 * (bottom - top) + 10) / 20))
}

# Ardenta's tool-bar buttons in pixels of its main window: under the menu bar,
# a row of glyphs of fixed size.
readonly BAR_Y=33 SELECTOR_X=18 EMITTER_TOOL_X=48 HOLE_LAYER_X=208 BACK_X=268

# tool_click <x>: clicks the tool-bar button at x once it shows enabled. The
# program enables its buttons when it next idles, so a click right after the
# action that enables one could find it still disabled.
tool_click() {
  await "the tool-bar button at x=$1 to be enabled" tool_enabled "$1"
  click "$main" "$1" "$BAR_Y"
}

# tool <x>: the tool (or command) of the button at x, taken before any further
# input. The click posts the command, and input that follows at once could come
# before it: the button, raised while the pointer rests on it, is left and
# waited for to go flat, a repaint that comes after the command.
tool() {
  tool_click "$1"
  await "the tool-bar button at x=$1 to be raised" tool_framed "$1"
  xdotool mousemove --sync --window "$main" "$1" 5
  await "the tool-bar button at x=$1 to be flat" tool_flat "$1"
}

tool_framed() { ! tool_flat "$1"; }

# tool_flat <x>: the button shows no frame: its top edge row is the bar's face.
tool_flat() {
  xwd -id "$main" -silent | xwdtopnm 2>/dev/null | pnmcut $(($1 - 6)) $((BAR_Y - 13)) 13 3 | ppmtopgm |
    pnmtoplainpnm | awk 'BEGIN { RS = "[ \t\n]+" } NR > 4 { v[n++] = $0 } END { for (x = 0; x < 13; x++) if (v[26 + x] != v[x]) exit 1 }'
}

# tool_enabled <x>: the button's glyph shows black ink; a disabled one is drawn
# in the grey and white of the bar.
tool_enabled() {
  xwd -id "$main" -silent | xwdtopnm 2>/dev/null | pnmcut $(($1 - 10)) $((BAR_Y - 9)) 20 18 | ppmtopgm |
    pnmtoplainpnm | awk 'BEGIN { RS = "[ \t\n]+" } NR > 4 && $0 == "0" { found = 1; exit } END { exit !found }'
}

# new_hall [command...]: Datei > Neu, a hall 40 m x 20 m x 8 m; the command runs
# while the dialog is up.
new_hall() {
  keys alt+d n
  await_active '^Neu$'
  "${@:-true}"
  type_text 40; keys Tab; type_text 20; keys Tab; type_text 8; keys Return
  await_active '^Ardenta - neu$'
}

# open_plan: the floor plan opened by a double click in its middle; open once
# the creation tool, which only an open plan has, shows enabled.
open_plan() {
  plan_frame
  double_click "$main" $(((left + right) / 2)) $(((top + bottom) / 2))
  await "the floor plan to open" tool_enabled "$EMITTER_TOOL_X"
}

# start_plan: Ardenta started in a window of 1000 x 1500, a new hall and its
# floor plan opened.
start_plan() {
  step "start: a new hall, its floor plan opened"
  start_program '^Ardenta$' "$program"
  size_main 1000 1500
  new_hall
  open_plan
}

# close_plan: the floor plan closed by the tool bar's back button (the report
# prints whole only then); closed once the creation tool shows disabled.
close_plan() {
  tool_click "$BACK_X"
  await "the floor plan to close" tool_disabled "$EMITTER_TOOL_X"
}

tool_disabled() { ! tool_enabled "$1"; }

# emitter_tool [command...]: the emitters' creation tool, its dialog answered
# with HK-8 at 6 m (the command runs while it is up); then the plan's frame
# again, as the opened plan has scrolled into view.
emitter_tool() {
  tool_click "$EMITTER_TOOL_X"
  await_active '^Einstellung des Infrarotstrahlers$'
  "${@:-true}"
  type_text HK-8; keys alt+h ctrl+a; type_text 6; keys Return
  await_active '^Ardenta - '
  plan_frame
}

# print_pdf <file>: Datei > Drucken, the PDF printer, its output file, Drucken.
# The file field completes names in a list of its own, which takes a Return
# while it is open: the Return waits until the list has closed (the name, in a
# folder of no other name that begins so, leaves nothing to complete).
print_pdf() {
  keys alt+d d
  await_active '^Drucken$'
  keys alt+n i alt+d ctrl+a
  type_text "$1"
  await "the file field's completion list to close" no_popup
  keys Return
  await "the PDF $1" pdfinfo "$1"
  await_active '^Ardenta - '
}

# emitter_rows <pdf>: the report's list of emitters, a row each: number, model,
# power, x, y, z, turn, tilt.
emitter_rows() { pdf_text "$1" | { grep -E '^ ?[0-9]+ HK-' || true; } | sed 's/^ //'; }

# pdf_text <file>: the PDF's text, every run of blanks as one blank.
pdf_text() { pdftotext -q -layout "$1" - | sed 's/\xC2\xA0/ /g' | tr -s ' \t' '  '; }

# check_row <rows> <number> <model> <power> <x> <y> <z>: the report's row of an
# emitter, placed within half a metre.
check_row() {
  local row
  row=$(grep -E "^$2 " <<<"$1") || fail "the report has no emitter $2"
  emitter_is "$row" "${@:3}" || fail "emitter $2 should be $3, $4 W at ($5, $6, $7): $row"
}

# check_emitter <rows> <model> <power> <x> <y> <z>: one of the rows is that
# emitter, whatever its number.
check_emitter() {
  local row
  while read -r row; do
    emitter_is "$row" "${@:2}" && return 0
  done <<<"$1"
  fail "the report has no $2, $3 W at ($4, $5, $6): $1"
}

# emitter_is <row> <model> <power> <x> <y> <z>: placed within half a metre.
emitter_is() {
  awk -v m="$2" -v p="$3" -v x="$4" -v y="$5" -v z="$6" \
    'function near(a, b) { return a - b < 0.5 && b - a < 0.5 }
     { exit !($2 == m && $3 == p && near($4, x) && near($5, y) && $6 + 0 == z) }' <<<"$1"
}

# picture <file.png>: the screen as shown: each top-level window (frames, menus)
# pasted in stacking order, and each program window into its frame (a fresh Qt
# window reads black from Xvfb's root window).
picture() {
  local base="$work/picture.pnm" top client clients
  xwd -root -silent | xwdtopnm >"$base" 2>/dev/null
  clients=$(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' || true)
  for top in $(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }' | tac); do  # xwininfo lists the top one first
    paste_window "$top" "$base" 0 0 || continue
    for client in $clients; do
      [ $(($(parent_of "$client"))) -eq $((top)) ] && paste_window "$client" "$base" 0 0
    done
  done
  pnmtopng "$base" >"$1" 2>/dev/null
}

parent_of() { xwininfo -id "$1" -tree | awk '/Parent window id/ { print $4 }'; }

# window_picture <window> <file.png>: a window in its window manager's frame.
window_picture() {
  local base="$work/frame.pnm" frame
  [ -n "$1" ] || return 1
  frame=$(parent_of "$1")
  xwd -id "$frame" -silent 2>/dev/null | xwdtopnm >"$base" 2>/dev/null
  paste_window "$1" "$base" $(position "$frame")
  pnmtopng "$base" >"$2" 2>/dev/null
}

# paste_window <window> <pnm file> <x> <y>: the window's pixels pasted into the
# picture of the screen region whose corner is (x, y).
paste_window() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) && grep -q IsViewable <<<"$info" || return 1
  read -r x y < <(position "$1")
  xwd -id "$1" -silent 2>/dev/null | xwdtopnm >"$work/window.pnm" 2>/dev/null &&
    pnmpaste "$work/window.pnm" $((x - $3)) $((y - $4)) "$2" >"$work/pasted.pnm" 2>/dev/null &&
    mv "$work/pasted.pnm" "$2"
}

# position <window>: its corner on the screen.
position() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}
