#!/usr/bin/env bash
# Pictures of the suite for the eye, taken under a virtual X server.
#
#   tools/screenshot.sh <out.png> <program> [arguments...]
#     A program's main window. The platform layer takes the picture itself: with
#     ARD_SCREENSHOT naming a file, the application grabs the screen around its
#     main window ARD_SCREENSHOT_DELAY milliseconds (default 800) after showing
#     it, then ends its message loop.
#
#   tools/screenshot.sh --dialogs <out folder> <Ardenta> [all | <name>...]
#     Ardenta's dialogs, each opened as a user opens it, through the X server
#     (tests/desktop/desktop.sh), in a new 40 m x 20 m x 8 m hall, and saved as
#     <out folder>/<name>.png. Without a name it lists the names.
#
#   tools/screenshot.sh --wizards <out folder> <Setup>
#     Each page of Setup's wizard (setup-1.png, ...), which installs the suite into
#     a home of its own, then each page of the installed Remove's (remove-1.png, ...).
set -euo pipefail

dialog_names=(neu einleitungstext heizperiode baukonstruktion waermequellen arbeitsbedingungen schlusstext
              aktualisierung vergroesserung bauelemente bauelement gruppe oeffnen speichern drucken
              strahler ausgleich plazierung bauoeffnung)

program_picture() {
  local out
  out=$(realpath -m "$1")
  shift
  command -v xvfb-run >/dev/null || { echo "screenshot.sh: xvfb-run is missing (Debian package xvfb)" >&2; exit 2; }
  rm -f "$out"
  local status=0
  env -u QT_QPA_PLATFORM ARD_SCREENSHOT="$out" xvfb-run -a -s "-screen 0 1024x768x24" "$@" || status=$?
  if [ ! -s "$out" ]; then
    echo "screenshot.sh: the program saved no picture (exit code $status)" >&2
    exit 1
  fi
  echo "$out"
  exit "$status"
}

# wanted <name...>: one of these dialogs was asked for.
wanted() {
  local n
  for n in "$@"; do [[ " ${wanted_names[*]} " == *" $n "* ]] && return 0; done
  return 1
}

# shoot <name> <title regex>: waits for the dialog and saves its picture when asked for.
shoot() {
  await_active "$2"
  if wanted "$1"; then
    window_picture "$(xdotool getactivewindow)" "$pictures/$1.png"
    echo "$pictures/$1.png"
  fi
}

# back: the dialog closed with Escape, the main window in front again.
back() {
  keys Escape
  await_active '^Ardenta - '
}

# menu_dialog <name> <title regex> <keys...>: a dialog that a menu opens.
menu_dialog() {
  local name=$1 title=$2
  shift 2
  wanted "$name" || return 0
  keys "$@"
  shoot "$name" "$title"
  back
}

dialog_pictures() {
  pictures=$(realpath -m "$1")
  local program=$2
  shift 2
  if [ $# -eq 0 ]; then
    printf '%s\n' all "${dialog_names[@]}"
    exit 0
  fi
  wanted_names=("$@")
  [ "$1" = all ] && wanted_names=("${dialog_names[@]}")
  for n in "${wanted_names[@]}"; do
    [[ " ${dialog_names[*]} " == *" $n "* ]] || { echo "screenshot.sh: no dialog \"$n\" (see --dialogs <folder> <program>)" >&2; exit 2; }
  done
  source "$(dirname "$0")/../tests/desktop/desktop.sh"
  mkdir -p "$pictures"
  desktop_start "$pictures" screenshot
  start_program '^Ardenta$' "$(realpath "$program")"
  size_main 1000 1500

  new_hall shoot neu '^Neu$'

  menu_dialog einleitungstext '^Einleitungstext$' alt+o e
  menu_dialog heizperiode '^Heizperiode$' alt+o h
  menu_dialog baukonstruktion '^Baukonstruktion$' alt+o u
  menu_dialog waermequellen '^Wärmequellen$' alt+o w
  menu_dialog arbeitsbedingungen '^Arbeitsbedingungen$' alt+o b
  menu_dialog schlusstext '^Schlußtext$' alt+o s
  menu_dialog aktualisierung '^Aktualisierung$' alt+o a
  menu_dialog vergroesserung '^Vergrößerung$' alt+o v
  menu_dialog oeffnen '^Öffnen$' alt+d f
  menu_dialog speichern '^Speichern unter$' alt+d u
  menu_dialog drucken '^Drucken$' alt+d d

  # The building-element catalogue, one of its elements and a new group; the
  # catalogue closes with its own button.
  if wanted bauelemente bauelement gruppe; then
    keys alt+e k b
    shoot bauelemente '^Katalog der Bauelemente$'
    if wanted bauelement; then
      keys alt+z
      shoot bauelement '^Bauelement$'
      keys Escape
      await_active '^Katalog der Bauelemente$'
    fi
    if wanted gruppe; then
      keys Tab Tab space
      shoot gruppe '^Gruppe$'
      keys Escape
      await_active '^Katalog der Bauelemente$'
    fi
    keys alt+s
    await_active '^Ardenta - '
  fi

  # On the floor plan: the creation tool's emitter, a row's alignment, the
  # placement from an emitter's popup menu, an opening.
  if wanted strahler ausgleich plazierung bauoeffnung; then
    open_plan
    emitter_tool shoot strahler '^Einstellung des Infrarotstrahlers$'
    if wanted ausgleich; then
      xdotool mousemove --sync --window "$main" $(on_plan 8 10) mousedown 1
      xdotool mousemove --sync --window "$main" $(on_plan 20 10)
      xdotool mousemove --sync --window "$main" $(on_plan 32 10) mouseup 1
      shoot ausgleich '^Genauer Ausgleich$'
      back
    fi
    if wanted plazierung; then
      click "$main" $(on_plan 20 15)
      click "$main" "$SELECTOR_X" "$BAR_Y"
      xdotool mousemove --sync --window "$main" $(on_plan 20 15) click 3
      keys p
      shoot plazierung '^Genaue Plazierung$'
      back
    fi
    if wanted bauoeffnung; then
      click "$main" "$HOLE_LAYER_X" "$BAR_Y"
      click "$main" "$EMITTER_TOOL_X" "$BAR_Y"
      shoot bauoeffnung '^Einstellung der Bauöffnung$'
      back
    fi
  fi
  exit 0  # the desktop's end ends the program
}

# wizard_pages <prefix> <program>: a picture of each page of the program's wizard
# once it has stood still for a second (a busy page shows the program at work),
# moving on with the focused button (Space) until the program ends.
wizard_pages() {
  local prefix=$1 page=1
  start_program '.' "$2"
  while kill -0 "$program_pid" 2>/dev/null; do
    await "page $page of $prefix to stand still" page_settled
    kill -0 "$program_pid" 2>/dev/null || break
    mv "$work/page.png" "$pictures/$prefix-$page.png"
    echo "$pictures/$prefix-$page.png"
    keys space
    await "the page after $prefix-$page" page_left "$pictures/$prefix-$page.png"
    page=$((page + 1))
  done
  await_exit
}

# page_settled: the program has ended, or its window showed the same picture
# (page.png) three times 0.3 s apart.
page_settled() {
  local same=0
  rm -f "$work/page.png"
  while [ $same -lt 3 ]; do
    kill -0 "$program_pid" 2>/dev/null || return 0
    window_picture "$(xdotool getactivewindow)" "$work/now.png" || return 1
    if cmp -s "$work/now.png" "$work/page.png"; then same=$((same + 1)); else same=0; fi
    mv "$work/now.png" "$work/page.png"
    sleep 0.3
  done
}

# page_left <picture>: the program has ended or shows something else.
page_left() {
  kill -0 "$program_pid" 2>/dev/null || return 0
  window_picture "$(xdotool getactivewindow)" "$work/now.png" && ! cmp -s "$work/now.png" "$1"
}

wizard_pictures() {
  pictures=$(realpath -m "$1")
  source "$(dirname "$0")/../tests/desktop/desktop.sh"
  mkdir -p "$pictures"
  desktop_start "$pictures" screenshot
  wizard_pages setup "$(realpath "$2")"
  wizard_pages remove "$work/home/.local/share/Ardenta/Remove"
  exit 0
}

if [ "${1:-}" = --wizards ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --wizards <out folder> <Setup>" >&2; exit 2; }
  wizard_pictures "$2" "$3"
fi
if [ "${1:-}" = --dialogs ]; then
  [ $# -ge 3 ] || { echo "usage: $0 --dialogs <out folder> <Ardenta> [all | <name>...]" >&2; exit 2; }
  shift
  dialog_pictures "$@"
fi
if [ $# -lt 2 ]; then
  echo "usage: $0 <out.png> <program> [arguments...]" >&2
  echo "       $0 --dialogs <out folder> <Ardenta> [all | <name>...]" >&2
  echo "       $0 --wizards <out folder> <Setup>" >&2
  exit 2
fi
program_picture "$@"
