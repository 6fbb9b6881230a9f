#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time on a scratch copy of its seed corpus.
#   run_target.sh <fuzz binary> <seed corpus folder> <work folder>
# KELIMAGE_FUZZ_SECONDS sets the time (default 30). Any crash, leak, sanitizer report,
# hang or memory blow-up fails the run; the input is kept in <work folder>/findings. Every seed
# runs in well under a second under ASan; the 30 s limit per input leaves room for a slow, busy
# machine, and an input that reaches it is a hang worth a look.
set -euo pipefail
binary=$1
seeds=$2
work=$3
seconds=${KELIMAGE_FUZZ_SECONDS:-30}
name=$(basename "$binary")
root=$(cd "$(dirname "$0")/.." && pwd)

rm -rf "$work/corpus" "$work/summary.txt"
mkdir -p "$work/corpus" "$work/findings"
if [ -d "$seeds" ]; then
  cp -R "$seeds/." "$work/corpus/"
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
export SDL_VIDEODRIVER=offscreen

log="$work/log.txt"
status=0
"$binary" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/findings/" "$work/corpus" >"$log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -n 1)
summary="$name: ${runs:-?} runs in ${seconds} s (${rate:-?} exec/s), slowest input ${slowest:-?} s, corpus $(find "$work/corpus" -type f | wc -l) inputs"
echo "$summary" | tee "$work/summary.txt"
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "$name: FAILED (exit $status); inputs kept in $work/findings" >&2
  exit 1
fi
