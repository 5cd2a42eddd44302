#!/usr/bin/env bash
# Windows that a mouse press on the floor plan opens take the mouse: with the
# creation tool and no emitter set, a click on the plan brings the message that
# nothing can be made, closed by a click on its OK; a right click on the plan
# opens the emitter dialog, closed by a click on Abbrechen. The plan then takes
# clicks again: the emitter set in the dialog a right click reopens is placed.
#
#   tests/desktop/plan_clicks_test.sh <staged program folder> <output folder>
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
desktop_test plan_clicks "$@"
start_plan

step "the creation tool, its dialog closed by a click on Abbrechen"
tool_click "$EMITTER_TOOL_X"
await_dialog '^Einstellung des Infrarotstrahlers$'
click_control "$dialog" 2010 2
await_closed "$dialog" "the emitter dialog"
plan_frame

step "a click on the plan without an emitter set: the message, closed by a click on OK"
click "$main" $(on_plan 20 10)
await_dialog '^Ardenta$'
click_lowest "$dialog"
await_closed "$dialog" "the message"

step "a right click on the plan: the emitter dialog, closed by a click on Abbrechen"
right_click "$main" $(on_plan 20 10)
await_dialog '^Einstellung des Infrarotstrahlers$'
click_control "$dialog" 2010 2
await_closed "$dialog" "the emitter dialog"

step "a right click again: HK-8 at 6 m set, then placed by a click"
right_click "$main" $(on_plan 20 10)
await_dialog '^Einstellung des Infrarotstrahlers$'
type_text HK-8; keys alt+h ctrl+a; type_text 6
click_control "$dialog" 2010 1
await_closed "$dialog" "the emitter dialog"
click "$main" $(on_plan 20 10)

step "the report: the one emitter"
close_plan
print_pdf "$work/bericht.pdf"
rows=$(emitter_rows "$work/bericht.pdf")
[ "$(wc -l <<<"$rows")" -eq 1 ] || fail "the report lists other emitters than one: $rows"
check_row "$rows" 1 HK-8 8000 20 10 6

pass
