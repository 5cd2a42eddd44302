#!/usr/bin/env bash
# The suite installed by Setup at a desktop whose documents folder has a name
# Windows-1252 cannot hold (a Russian one): Ardenta started from its menu entry
# as the desktop's launcher starts it, and started in its own folder, saves a
# hall (and prints a PDF) where its dialogs open, which is never the program
# folder, not even after a dialog looked into it, through a link of the
# user's too, or after Setup replaced it while Ardenta was open; everything
# saved stays through a reinstall and Remove.
#
#   tests/desktop/menu_test.sh <staged program folder> <output folder>
set -euo pipefail
source "$(dirname "$0")/desktop.sh"

desktop_test menu "$@"
medium=$(dirname "$(dirname "$program")")
home="$work/home"
folder="$home/.local/share/Ardenta"
entry="$home/.local/share/applications/Ardenta.desktop"
mkdir -p "$home/Документы" "$home/.config"
printf 'XDG_DOCUMENTS_DIR="$HOME/Документы"\n' >"$home/.config/user-dirs.dirs"

# As the user at the desktop: the data and config folders of the home.
as_user() { start_program "$1" env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u ARDENTA_START_IN "${@:2}"; }
folder_id() { stat -c %i "$folder" 2>/dev/null || echo none; }
changed_from() { [ "$(folder_id)" != "$1" ]; }
no_window() { ! shown "$1"; }

# wizard <title> <program>: finished by Return; once its work has changed the
# program folder, Return closes the final page (keys wait while it works).
wizard() {
  local before
  before=$(folder_id)
  as_user "^$1\$" "$2"
  keys Return
  await "the program folder to change" changed_from "$before"
  keys Return
  await_exit
}

# save_hall <name>: a new hall saved by that name through Speichern unter.
save_hall() {
  new_hall
  keys alt+d u
  await_active '^Speichern unter$'
  type_text "$1"; keys Return
  await_active "^Ardenta - $1\$"
}

# look_into <folder> [file]: in the Open dialog the folder's path typed and
# Return, which goes into it; then the file's name and Return, which opens it,
# or else Escape until the dialog is gone (the first may close a completion
# list only).
look_into() {
  keys alt+d f
  await_active '^Öffnen$'
  local dialog
  dialog=$(xdotool getactivewindow)
  type_text "$1"; keys Return
  if [ $# -gt 1 ]; then
    type_text "$2"; keys Return
  else
    for _ in 1 2 3 4 5; do
      gone "$dialog" && break
      keys Escape
      await "a completion list or the dialog to close" closed_one "$dialog"
    done
  fi
  await_closed "$dialog" "the Open dialog"
}
closed_one() { gone "$1" || no_popup; }

quit() {
  keys alt+d b
  await "Ardenta to end" no_window '^Ardenta'
}

step "Setup"
wizard Installation "$medium/Setup"
[ -x "$folder/Ardenta" ] && [ -s "$entry" ] || fail "Setup installed no Ardenta or no menu entry"

step "the menu entry started by the desktop's launcher: a hall saved"
as_user '^Ardenta$' gio launch "$entry"
save_hall "Halle Nord"
await_file "$home/Halle Nord.sc1"

step "a look into the program folder, cancelled: the next hall goes into the home folder"
look_into "$folder"
save_hall "Halle Sued"
await_file "$home/Halle Sued.sc1"

step "a hall opened from the program folder: the next hall goes into the home folder"
cp "$home/Halle Nord.sc1" "$folder/Alt.sc1"
look_into "$folder" "Alt.sc1"
await_active '^Ardenta - Alt$'
rm "$folder/Alt.sc1"
save_hall "Halle Ost"
await_file "$home/Halle Ost.sc1"

step "a look into a project folder, cancelled: the next hall goes there"
mkdir -p "$home/Projekte"
look_into "$home/Projekte"
save_hall "Halle Mitte"
await_file "$home/Projekte/Halle Mitte.sc1"

step "a look through a link of the user's to Katalogy, cancelled: the next hall goes into the home folder"
ln -s "$folder/Katalogy" "$home/Kataloge"
look_into "$home/Kataloge"
save_hall "Halle Kat"
await_file "$home/Halle Kat.sc1"

step "Setup while Ardenta is open, then a look into the new program folder: the next hall goes into the home folder"
ardenta=$program_pid
wizard Installation "$medium/Setup"
program_pid=$ardenta
await_active '^Ardenta - '
look_into "$folder"
save_hall "Halle Neu"
await_file "$home/Halle Neu.sc1"
quit

step "Ardenta started in its own folder: a hall saved, a PDF printed"
as_user '^Ardenta$' sh -c 'cd "$1" && exec ./Ardenta' sh "$folder"
save_hall "Halle West"
await_file "$home/Halle West.sc1"
keys alt+d d
await_active '^Drucken$'
keys alt+n i
await "the file field's completion list to close" no_popup
keys Return
await "a PDF in the home folder" compgen -G "$home/*.pdf"
await_active '^Ardenta - '
quit

step "nothing of the user's in the program folder"
leftover=$(find "$folder" -name '*.sc1' -o -name '*.pdf')
[ -z "$leftover" ] || fail "saved into the program folder: $leftover"
saved=("$home/Halle Nord.sc1" "$home/Halle Sued.sc1" "$home/Halle Ost.sc1" "$home/Projekte/Halle Mitte.sc1"
       "$home/Halle Kat.sc1" "$home/Halle Neu.sc1" "$home/Halle West.sc1" $(compgen -G "$home/*.pdf"))
sums=$(md5sum "${saved[@]}")

step "Setup again, then Remove"
wizard Installation "$medium/Setup"
wizard Deinstallation "$folder/Remove"
[ ! -e "$folder" ] || fail "Remove left the program folder"
md5sum -c --quiet <<<"$sums" || fail "the user's files changed"
pass
