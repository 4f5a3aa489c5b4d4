#!/usr/bin/env bash
# The soak run: the tests that wait for other threads and processes, played over and over on a
# machine made busy on purpose, so that a test leaning on a timing margin shows itself here and not
# at random in ./test.sh:
#
#   scripts/soak.sh [--seeds-runs N] [--test-runs N] [--build DIR]...
#
# Pins itself and everything it starts to two cores, starts 8 busy loops beside, then runs every
# fuzz seeds script N times (default 200), and the catalogue, remote-store and HTTP tests N times
# (default 30) from each build folder given (default build/test, and build/sanitize when it is
# built). Stops at the first failure and prints it; exits with status 1 then, 0 when every run passed.
# The busy loops end with the script, however it ends.
set -Eeuo pipefail
trap 'echo "soak.sh: line $LINENO failed (status $?): $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."

seeds_runs=200
test_runs=30
builds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds-runs) seeds_runs=${2:?--seeds-runs needs a number}; shift 2 ;;
    --test-runs) test_runs=${2:?--test-runs needs a number}; shift 2 ;;
    --build) builds+=("${2:?--build needs a folder}"); shift 2 ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "soak.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
for count in "$seeds_runs" "$test_runs"; do
  case "$count" in ''|*[!0-9]*) echo "soak.sh: a run count is a whole number" >&2; exit 2 ;; esac
done
if [ ${#builds[@]} -eq 0 ]; then
  builds=(build/test)
  if [ -f build/sanitize/CTestTestfile.cmake ]; then builds+=(build/sanitize); fi
fi
for build in "${builds[@]}"; do
  if [ ! -f "$build/CTestTestfile.cmake" ]; then
    echo "soak.sh: $build holds no built tests (scripts/configure.sh, then cmake --build)" >&2
    exit 2
  fi
done

# Two cores: the first two this process may use. What starts later inherits them.
cores=$(taskset -cp $$ | sed 's/.*: //')
first_two=$(python3 -c 'import os; print(",".join(str(c) for c in sorted(os.sched_getaffinity(0))[:2]))')
taskset -cp "$first_two" $$ >/dev/null
echo "soak.sh: on cores $first_two (of $cores), with 8 busy loops beside"

work=$(mktemp -d)
busy=()
stop() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM
for _ in 1 2 3 4 5 6 7 8; do
  (while :; do :; done) &
  busy+=($!)
done

start=$(date +%s)
for run in $(seq "$seeds_runs"); do
  for script in fuzz/seeds/*.sh; do
    out="$work/seeds"
    rm -rf "$out" && mkdir -p "$out"
    if ! bash "$script" "$out" >"$work/log" 2>&1; then
      cat "$work/log" >&2
      echo "soak.sh: FAILED: $script in run $run of $seeds_runs" >&2
      exit 1
    fi
  done
  if [ $((run % 20)) -eq 0 ]; then echo "seeds scripts: $run of $seeds_runs runs passed"; fi
done
echo "seeds scripts: $seeds_runs runs in a row passed ($(( $(date +%s) - start )) s)"

for build in "${builds[@]}"; do
  start=$(date +%s)
  for run in $(seq "$test_runs"); do
    if ! ctest --test-dir "$build" -R 'Catalogue/|RemoteStore|RemoteResourcesManager|HttpTest' -j 2 --timeout 600 \
        --output-on-failure >"$work/log" 2>&1; then
      cat "$work/log" >&2
      echo "soak.sh: FAILED: the catalogue, remote-store and HTTP tests of $build in run $run of $test_runs" >&2
      exit 1
    fi
    echo "$build: run $run of $test_runs: $(sed -n 's/^100% tests passed, //p' "$work/log")"
  done
  echo "$build: $test_runs runs in a row passed ($(( $(date +%s) - start )) s)"
done
