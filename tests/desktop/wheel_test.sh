#!/usr/bin/env bash
# The mouse wheel goes to the control with the focus: in the emitter dialog,
# with HK-8 chosen and the focus then put into "Höhe" by a click, turns of the
# wheel over the closed "Modell" and "Leistung" lists change neither; with the
# focus in "Modell" (its mnemonic) a turn over it steps the model. The printed
# report shows the emitters placed with what the dialog kept.
#
#   tests/desktop/wheel_test.sh <staged program folder> <output folder>
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
desktop_test wheel "$@"
start_plan

readonly title='^Einstellung des Infrarotstrahlers$'

# wheel <control id> <button>: three turns of the wheel (4 away from the user,
# 5 towards) over a control of the emitter dialog.
wheel() {
  xdotool mousemove --sync --window "$dialog" $(control_point "$dialog" 2010 "$1") click --repeat 3 --delay 40 "$2"
}

step "the creation tool's dialog: HK-8, then a click into Höhe and 7 m typed"
tool_click "$EMITTER_TOOL_X"
await_dialog "$title"
type_text HK-8
click_control "$dialog" 2010 103
keys ctrl+a; type_text 7

step "the wheel over the closed Modell and Leistung lists, the focus in Höhe"
wheel 100 4
wheel 101 5

step "Return: the dialog's OK, an emitter placed by a click on the plan"
keys Return
await_closed "$dialog" "the emitter dialog"
plan_frame
click "$main" $(on_plan 20 10)

step "the dialog again: HK-8 at 7 m, the focus in Modell by its mnemonic, one turn away from the user"
tool "$SELECTOR_X"
tool_click "$EMITTER_TOOL_X"
await_dialog "$title"
type_text HK-8; keys alt+h ctrl+a; type_text 7; keys alt+m
xdotool mousemove --sync --window "$dialog" $(control_point "$dialog" 2010 100) click 4
keys Return
await_closed "$dialog" "the emitter dialog"
plan_frame
click "$main" $(on_plan 10 10)

step "the report: HK-8 as chosen, and the model before it in the list"
close_plan
print_pdf "$work/bericht.pdf"
rows=$(emitter_rows "$work/bericht.pdf")
[ "$(wc -l <<<"$rows")" -eq 2 ] || fail "the report lists other emitters than two: $rows"
check_emitter "$rows" HK-8 8000 20 10 7
check_emitter "$rows" HK-6 6000 10 10 7

pass
