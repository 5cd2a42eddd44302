#!/usr/bin/env bash
# Runs every built fuzz target for a bounded time each, from its seed corpus. Any
# sanitizer report fails the run, whatever the target's exit code.
set -euo pipefail
build=$1; secs=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
report='runtime error:|(ERROR|WARNING|SUMMARY): [A-Za-z]*Sanitizer'
# Limits of time and memory per input. The time limit catches hangs, not speed
# (bench/ measures that): no input comes near it on a busy machine. The logo
# target's inputs allocate in proportion to their size; one that allocates more is a fault.
limits() {
  case $1 in
    fuzz_logo) echo "-timeout=30 -rss_limit_mb=1024 -malloc_limit_mb=8" ;;
    *) echo "-timeout=30 -rss_limit_mb=2048" ;;
  esac
}
shopt -s nullglob
found=0
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  found=1
  name=$(basename "$f")
  corpus=$(mktemp -d)
  [ -d "$here/corpus/$name" ] && cp -r "$here/corpus/$name/." "$corpus/"
  echo "fuzz: $name for ${secs}s"
  status=0
  # shellcheck disable=SC2046
  "$f" -max_total_time="$secs" $(limits "$name") -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/$name-" "$corpus" 2>"$build/$name.log" || status=$?
  rm -rf "$corpus"
  if [ $status -ne 0 ] || grep -qE "$report" "$build/$name.log"; then
    tail -60 "$build/$name.log"
    echo "fuzz: $name failed (exit $status)"
    exit 1
  fi
  tail -3 "$build/$name.log"
done
[ $found -eq 1 ] || { echo "no fuzz targets built"; exit 1; }
