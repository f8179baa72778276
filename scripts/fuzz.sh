#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]: builds the fuzz preset and runs every fuzz target for SECONDS (default 60),
# all at once, each from its generated seeds plus the corpus kept from earlier runs. Prints executions,
# executions per second and coverage per target. Exits non-zero on any crash, leak, timeout, memory
# limit or sanitizer report; the reproducers are then in build/fuzz/findings/<target>/.
# VEXLO_FUZZ_WORKERS=N runs N processes per target, sharing its corpus, for long runs; the executions
# are then their sum.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
workers=${VEXLO_FUZZ_WORKERS:-1}
# Per target: the largest input and the per-input time limit. A WAV input of 256 kB is a couple of
# seconds of audio; its build must stay far below the limit (no input may make the build slow).
declare -A max_len=(
  [vexlo_fuzz_wav_build]=262144
  [vexlo_fuzz_level_read]=65536
  [vexlo_fuzz_properties]=16384
  [vexlo_fuzz_preferences]=16384
  [vexlo_fuzz_frame_analyser]=131075
  [vexlo_fuzz_audio_decoder]=65536
  [vexlo_fuzz_decoded_wav]=65536
  [vexlo_fuzz_content_key]=4096
  [vexlo_fuzz_browser_name]=1024
  [vexlo_fuzz_no_level_keys]=16384
)
# The decoder may size no buffer from a number no song has: one allocation of 256 MB is a finding.
declare -A extra=([vexlo_fuzz_properties]="-dict=$PWD/fuzz/properties.dict" [vexlo_fuzz_audio_decoder]="-malloc_limit_mb=256")
all_targets=(vexlo_fuzz_wav_build vexlo_fuzz_level_read vexlo_fuzz_properties vexlo_fuzz_preferences
             vexlo_fuzz_frame_analyser vexlo_fuzz_audio_decoder vexlo_fuzz_decoded_wav vexlo_fuzz_content_key
             vexlo_fuzz_browser_name vexlo_fuzz_no_level_keys)
# VEXLO_FUZZ_TARGETS="a b" runs only those.
read -r -a targets <<<"${VEXLO_FUZZ_TARGETS:-${all_targets[*]}}"
per_input_timeout=2

scripts/install-deps.sh
cmake --preset fuzz
cmake --build --preset fuzz --parallel "$(nproc)"

build=$PWD/build/fuzz
findings=$build/findings
rm -rf "$build/seeds" "$build/logs" "$findings"
"$build/fuzz/vexlo-fuzz-seeds" "$build/seeds"

pids=()
for target in "${targets[@]}"; do
  logs=$build/logs/$target
  mkdir -p "$build/corpus/$target" "$findings/$target" "$logs"
  options=(-max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout="$per_input_timeout"
           -rss_limit_mb=2048 -print_final_stats=1 -detect_leaks=1 -artifact_prefix="$findings/$target/")
  if [ -n "${extra[$target]:-}" ]; then options+=("${extra[$target]}"); fi
  if [ "$workers" -gt 1 ]; then
    # Each job writes its own fuzz-<n>.log into the folder it starts in.
    (cd "$logs" && exec "$build/fuzz/$target" "${options[@]}" -jobs="$workers" -workers="$workers" \
       "$build/corpus/$target" "$build/seeds/$target" >launcher.log 2>&1) &
  else
    "$build/fuzz/$target" "${options[@]}" "$build/corpus/$target" "$build/seeds/$target" \
      >"$logs/fuzz-0.log" 2>&1 &
  fi
  pids+=($!)
done

failed=0
printf '%-28s %12s %10s %8s  %s\n' target executions exec/s cov result
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  logs=$build/logs/$target
  status=0
  wait "${pids[$i]}" || status=$?
  executions=0
  coverage=0
  for log in "$logs"/fuzz-*.log; do
    [ -e "$log" ] || continue
    runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -n 1)
    executions=$(( executions + ${runs:-0} ))
    # The last status line, "#<executions> ... cov: <edges> ...": the job's coverage.
    cov=$(grep -E '^#[0-9]+[[:space:]].*cov: [0-9]+' "$log" | tail -n 1 | sed -E 's/.*cov: ([0-9]+).*/\1/' || true)
    if [ "${cov:-0}" -gt "$coverage" ]; then coverage=$cov; fi
  done
  result=ok
  if [ "$status" -ne 0 ] || grep -qE 'ERROR: |runtime error:|broken promise|==[0-9]+==WARNING' "$logs"/*.log ||
     [ -n "$(ls -A "$findings/$target")" ]; then
    result="FAILED (exit $status; logs in $logs/; reproducers in $findings/$target/)"
    failed=1
  fi
  printf '%-28s %12s %10s %8s  %s\n' "$target" "$executions" "$(( executions / seconds ))" "$coverage" "$result"
done

if [ "$failed" -ne 0 ]; then
  echo "fuzz: failures found; reproducers are in $findings/" >&2
  exit 1
fi
echo "fuzz: no crash, leak, timeout or sanitizer report in $seconds s per target"
