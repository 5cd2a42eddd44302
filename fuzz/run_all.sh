#!/usr/bin/env bash
# Runs every built fuzz target for a bounded time each, from its seed corpus.
set -euo pipefail
build=$1; secs=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
found=0
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  found=1
  name=$(basename "$f")
  corpus=$(mktemp -d)
  [ -d "$here/corpus/$name" ] && cp -r "$here/corpus/$name/." "$corpus/"
  echo "fuzz: $name for ${secs}s"
  "$f" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 "$corpus" 2>"$build/$name.log" \
    || { tail -60 "$build/$name.log"; exit 1; }
  tail -3 "$build/$name.log"
  rm -rf "$corpus"
done
[ $found -eq 1 ] || { echo "no fuzz targets built"; exit 1; }
