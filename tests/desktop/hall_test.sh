#!/usr/bin/env bash
# Ardenta at a desktop: the staged program on a virtual X server (Xvfb with
# openbox) as a German user, worked only through the X server with xdotool, as a
# user works it: a new hall, its floor plan opened by a double click, emitters
# made with the creation tool and one of them opened by a double click and hung
# higher, the update, the report printed to a PDF through the print dialog, the
# hall saved, closed and reopened. Checks the saved files and the PDF's text. It
# waits on what the screen and the disk show, never for a fixed time; on a
# failure it leaves pictures of the screen and the logs in the output folder.
#
#   tests/desktop/hall_test.sh <staged program folder> <output folder>
set -euo pipefail
source "$(dirname "$0")/desktop.sh"

desktop_test hall "$@"

step "start"
start_program '^Ardenta$' "$program"
size_main 1000 1500

step "Datei > Neu: a hall 40 m x 20 m x 8 m"
new_hall

step "the floor plan opened by a double click"
open_plan

step "the creation tool: HK-8 at 6 m"
emitter_tool

step "two emitters placed by clicks on the plan"
click "$main" $(on_plan 10 10)
click "$main" $(on_plan 30 10)

step "the first one opened by a double click and hung at 7 m"
tool "$SELECTOR_X"
double_click "$main" $(on_plan 10 10)
await_active '^Einstellung des Infrarotstrahlers$'
keys alt+h ctrl+a; type_text 7; keys Return
await_active '^Ardenta - neu$'
close_plan

step "Dokument > Aktualisierung: the map 1 m above the floor"
keys alt+o a
await_active '^Aktualisierung$'
keys ctrl+a; type_text 1; keys Return
await_active '^Ardenta - neu$'

step "Datei > Drucken: the report into a PDF"
print_pdf "$work/bericht.pdf"

step "Datei > Speichern unter: halle"
keys alt+d u
await_active '^Speichern unter$'
type_text halle; keys Return
await_active '^Ardenta - halle$'
await_file "$work/halle.sc1"

step "Datei > Schließen"
keys alt+d c
await_active '^Ardenta$'

step "Datei > Öffnen: halle.sc1"
keys alt+d f
await_active '^Öffnen$'
type_text halle.sc1; keys Return
await_active '^Ardenta - halle$'

step "the reopened hall printed and saved again"
print_pdf "$work/wieder.pdf"
keys alt+d u
await_active '^Speichern unter$'
type_text wieder; keys Return
await_active '^Ardenta - wieder$'
await_file "$work/wieder.sc1"

step "Datei > Beenden"
keys alt+d b
await_exit

step "the files"
cmp -s "$work/halle.sc1" "$work/wieder.sc1" || fail "the reopened hall saved again differs from the saved one"
report=$(pdf_text "$work/bericht.pdf")
for line in "Grundriss 40 × 20 m" "Höhe 8 m" "Fußbodenfläche 800 m2" "Hallenvolumen 6400 m3" \
            "Liste der Infrarotstrahler" "Infrastrahler 16000 W" "Insgesamt 16000 W" "Höhe (über Fußboden) 1 m"; do
  grep -qF -- "$line" <<<"$report" || fail "the report lacks \"$line\""
done
# The list of emitters: number, model, power, x, y, z, turn, tilt.
rows=$(emitter_rows "$work/bericht.pdf")
[ "$(wc -l <<<"$rows")" -eq 2 ] || fail "the report lists other emitters than two: $rows"
check_row "$rows" 1 HK-8 8000 10 10 7
check_row "$rows" 2 HK-8 8000 30 10 6
again=$(emitter_rows "$work/wieder.pdf")
[ "$again" = "$rows" ] || fail "the reopened hall lists other emitters: $again"
grep -qF "Grundriss 40 × 20 m" <(pdf_text "$work/wieder.pdf") || fail "the reopened hall has other measures"

pass
