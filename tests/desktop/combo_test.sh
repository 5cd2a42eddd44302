#!/usr/bin/env bash
# Keys in an open drop-down list close only the list: in the emitter dialog,
# with a model and a height entered, Escape in the open "Leistung" list leaves
# the dialog open with what was entered, and Return in it takes the entry
# under the cursor and leaves the dialog open too. The dialog's OK then gives
# the creation tool that emitter, which the printed report shows placed.
#
#   tests/desktop/combo_test.sh <staged program folder> <output folder>
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
desktop_test combo "$@"
start_plan

readonly title='^Einstellung des Infrarotstrahlers$'

step "the creation tool's dialog: HK-8, Höhe 7 m"
tool_click "$EMITTER_TOOL_X"
await_dialog "$title"
type_text HK-8; keys alt+h ctrl+a; type_text 7

step "Escape in the open Leistung list"
click_control "$dialog" 2010 101 71 6  # the list's arrow
await_popup "the Leistung list"
keys Escape
await "the Leistung list to close" no_popup
active_is "$title" || fail "Escape in the open list closed the dialog"

step "Down and Return in the open Leistung list: its second stage"
click_control "$dialog" 2010 101 71 6
await_popup "the Leistung list"
keys Down Return
await "the Leistung list to close" no_popup
active_is "$title" || fail "Return in the open list closed the dialog"

step "a click on OK, an emitter placed by a click on the plan"
click_control "$dialog" 2010 1
await_closed "$dialog" "the emitter dialog"
plan_frame
click "$main" $(on_plan 20 10)

step "the report: the emitter with the second stage at the height entered"
close_plan
print_pdf "$work/bericht.pdf"
rows=$(emitter_rows "$work/bericht.pdf")
[ "$(wc -l <<<"$rows")" -eq 1 ] || fail "the report lists other emitters than one: $rows"
check_row "$rows" 1 HK-8 5500 20 10 7

pass
