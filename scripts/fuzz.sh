#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer with address and undefined-behaviour
# sanitizers) and runs every fuzz target for SECONDS each (60 by default),
# starting from its seed corpus in fuzz/corpus/<target>: the seeds run first,
# so an input kept there after a fix fails again if the fault comes back.
# New inputs the runs find are kept under build/fuzz/corpus, findings under
# build/fuzz/findings. Exits non-zero when any target has a finding.
# FUZZ_BUILD=0 skips the build (a tree already built); FUZZ_JOBS sets the
# build's jobs, FUZZ_RUNS how many targets run at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-60}"
build="build/fuzz"
if [ "${FUZZ_BUILD:-1}" != 0 ]; then
  scripts/setup.sh
  cmake --preset fuzz -DBRACKWEN_WERROR=ON >/dev/null
  cmake --build --preset fuzz -j "${FUZZ_JOBS:-8}"
fi

shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if ((${#targets[@]} == 0)); then
  echo "fuzz: no fuzz targets in $build/fuzz" >&2
  exit 1
fi
# Sanitizer reports end the run; leaks count as findings too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One target's run: its exit status, the runs it made and the findings it
# added, into its log folder's .result file.
run_target() {
  local exe="$1" name seeds work findings log before rc runs found
  name="$(basename "$exe")"
  name="${name#fuzz_}"
  seeds="fuzz/corpus/$name"
  work="$build/corpus/$name"
  findings="$build/findings/$name"
  log="$build/logs/$name.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  local args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -max_len=65536 -print_final_stats=1
        -artifact_prefix="$findings/" "$work")
  [ -d "$seeds" ] && args+=("$seeds")
  before=$(find "$findings" -type f | wc -l)
  set +e
  "$exe" "${args[@]}" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  found=$(( $(find "$findings" -type f | wc -l) - before ))
  echo "$rc ${runs:-0} $found" >"$build/logs/$name.result"
}

# The targets run side by side (each is one process), FUZZ_RUNS at once: by
# default one per core, and no more than the memory holds at the 3 GB each
# may take.
runs_at_once="${FUZZ_RUNS:-}"
if [ -z "$runs_at_once" ]; then
  runs_at_once=$(nproc)
  mem_gb=$(( $(awk '/MemTotal/{print $2}' /proc/meminfo) / 1048576 ))
  if (( mem_gb / 3 < runs_at_once )); then runs_at_once=$(( mem_gb / 3 )); fi
  if (( runs_at_once < 1 )); then runs_at_once=1; fi
fi
mkdir -p "$build/logs"
rm -f "$build"/logs/*.result
running=0
for exe in "${targets[@]}"; do
  if (( running >= runs_at_once )); then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$exe" &
  running=$((running + 1))
done
wait

failed=0
passed=0
broken=0
summary=()
for exe in "${targets[@]}"; do
  name="$(basename "$exe")"
  name="${name#fuzz_}"
  log="$build/logs/$name.log"
  findings="$build/findings/$name"
  if [ -f "$build/logs/$name.result" ]; then
    read -r rc runs found <"$build/logs/$name.result"
  else
    rc=1 runs=0 found=0
  fi
  if ((rc != 0 || found > 0)); then
    failed=1
    broken=$((broken + 1))
    summary+=("$(printf '%-22s %12s runs  FINDING (exit %d), see %s' "$name" "$runs" "$rc" "$log")")
    grep -m3 -E 'ERROR: |runtime error|fuzz property broken|Test unit written' "$log" | sed 's/^/    /' >&2 || true
  else
    passed=$((passed + 1))
    summary+=("$(printf '%-22s %12s runs  no finding' "$name" "$runs")")
  fi
done
echo "fuzz: ${seconds}s per target"
printf '%s\n' "${summary[@]}"
echo "fuzz: $passed passed, $broken failed"
exit "$failed"
