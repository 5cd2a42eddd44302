#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ardenta from the staged program folder.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/stage/Ardenta ]; then
  exec build/stage/Ardenta "$@"
fi
echo "build/stage/Ardenta is missing: the build did not stage the program." >&2
exit 1
