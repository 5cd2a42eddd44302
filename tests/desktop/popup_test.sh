#!/usr/bin/env bash
# An emitter's pop-up menu worked with the mouse: with the selector, a right
# click on an emitter shows the menu and a click chooses its entry. "Öffnen"
# opens the emitter dialog (hung at 7 m), "Plazieren..." the placement dialog
# (moved to y = 15 m), "Beseitigen" deletes it. The printed report shows the
# two emitters left as changed. ("Ausgleichen..." only changes the tool, which
# the screen does not show, so no drag could be sure to come after it.)
#
#   tests/desktop/popup_test.sh <staged program folder> <output folder>
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
desktop_test popup "$@"
start_plan

# menu <x> <y> <entry>: the entry (1 Öffnen, 2 Plazieren..., 3 Ausgleichen...,
# 4 Beseitigen) of the menu of the emitter at that point of the floor.
menu() {
  right_click "$main" $(on_plan "$1" "$2")
  await_popup "the pop-up menu"
  menu_entry "$3" 4
  await "the pop-up menu to close" no_popup
}

step "the creation tool: HK-8 at 6 m; three emitters placed by clicks; the selector"
emitter_tool
click "$main" $(on_plan 10 10)
click "$main" $(on_plan 30 10)
click "$main" $(on_plan 20 4)
tool "$SELECTOR_X"

step "Öffnen: the emitter dialog, Höhe 7 m after a click into it, a click on OK"
menu 10 10 1
await_dialog '^Einstellung des Infrarotstrahlers$'
click_control "$dialog" 2010 103
keys ctrl+a; type_text 7
click_control "$dialog" 2010 1
await_closed "$dialog" "the emitter dialog"

step "Plazieren...: the placement dialog, Y 15 m after a click into it, a click on OK"
menu 30 10 2
await_dialog '^Genaue Plazierung$'
click_control "$dialog" 21520 101
keys ctrl+a; type_text 15
click_control "$dialog" 21520 1
await_closed "$dialog" "the placement dialog"

step "Beseitigen"
menu 20 4 4

step "the report: the opened one at 7 m, the placed one at y = 15 m, no third"
close_plan
print_pdf "$work/bericht.pdf"
rows=$(emitter_rows "$work/bericht.pdf")
[ "$(wc -l <<<"$rows")" -eq 2 ] || fail "the report lists other emitters than two: $rows"
check_row "$rows" 1 HK-8 8000 10 10 7
check_row "$rows" 2 HK-8 8000 30 15 6

pass
