#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing
# (Qt's private headers for the window-system entry points that the test driver uses),
# and generates the German locale that the locale tests run under. The desktop test
# runs the program on Xvfb under openbox, drives it with xdotool, reads the X server's
# windows with x11-utils (xwininfo, xwd) and saves its pictures through netpbm; a
# menu entry is started as the desktop's launcher starts it, by gio (libglib2.0-bin).
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-private-dev libgl-dev fonts-liberation2 xvfb xauth x11-apps
      libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
      locales qt6-translations-l10n poppler-utils
      openbox xdotool x11-utils netpbm libglib2.0-bin)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -ne 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  $sudo sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
