#!/usr/bin/env bash
# The alignment dialog that a drag opens, worked with the mouse: on the floor
# plan of a new hall a line drawn with the creation tool opens "Genauer
# Ausgleich"; a click on Abbrechen closes it and makes nothing; a second line,
# the count typed after a click into its field and a click on OK make the
# emitters along the line, which the printed report then lists.
#
#   tests/desktop/align_test.sh <staged program folder> <output folder>
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
desktop_test align "$@"
start_plan

step "the creation tool: HK-8 at 6 m"
emitter_tool

step "a line drawn with the creation tool, its dialog closed by a click on Abbrechen"
drag "$main" $(on_plan 8 10) $(on_plan 32 10)
await_dialog '^Genauer Ausgleich$'
click_control "$dialog" 21521 2
await_closed "$dialog" "Genauer Ausgleich"

step "a second line, Anzahl 3, a click on OK"
drag "$main" $(on_plan 8 10) $(on_plan 32 10)
await_dialog '^Genauer Ausgleich$'
click_control "$dialog" 21521 101
keys ctrl+a; type_text 3
click_control "$dialog" 21521 1
await_closed "$dialog" "Genauer Ausgleich"

step "the report: three emitters along the line, none from the cancelled one"
close_plan
print_pdf "$work/bericht.pdf"
rows=$(emitter_rows "$work/bericht.pdf")
[ "$(wc -l <<<"$rows")" -eq 3 ] || fail "the report lists other emitters than three: $rows"
for x in 8 20 32; do check_emitter "$rows" HK-8 8000 "$x" 10 6; done

pass
