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
targets=()
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] && targets+=("$f")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets built"; exit 1; }

# run_one <target>: its bounded run from a copy of its corpus; the exit status
# goes beside its log.
run_one() {
  local f=$1 name corpus status=0
  name=$(basename "$f")
  corpus=$(mktemp -d)
  [ -d "$here/corpus/$name" ] && cp -r "$here/corpus/$name/." "$corpus/"
  # shellcheck disable=SC2046
  "$f" -max_total_time="$secs" $(limits "$name") -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/$name-" "$corpus" 2>"$build/$name.log" || status=$?
  rm -rf "$corpus"
  echo "$status" >"$build/$name.status"
}

# Side by side, as many at once as there are processors: each target keeps its
# whole time, and the run takes about the time of one.
for f in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  echo "fuzz: $(basename "$f") for ${secs}s"
  # An earlier run's status and log never stand for this one's.
  rm -f "$build/$(basename "$f").status" "$build/$(basename "$f").log"
  run_one "$f" &
done
wait

failed=0
for f in "${targets[@]}"; do
  name=$(basename "$f")
  # No status: the target never ran or was cut off.
  status=$(cat "$build/$name.status" 2>/dev/null || echo "none")
  if [ "$status" != 0 ] || grep -qE "$report" "$build/$name.log"; then
    tail -60 "$build/$name.log" 2>/dev/null || true
    echo "fuzz: $name failed (exit $status)"
    failed=1
  else
    tail -3 "$build/$name.log" 2>/dev/null || true
  fi
done
exit $failed
