#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ from seeds taken from the shipped pack, before a change to a
# parser lands:
#
#   scripts/fuzz.sh [--seconds N] [--build DIR] [target...]
#
# Configures and builds the clang AddressSanitizer + UndefinedBehaviorSanitizer build in DIR (default
# build/sanitize, the one ./test.sh's sanitizer run uses) when it has no fuzz targets yet, then runs
# every fuzz target (each fuzz/<name>.cpp whose name ends in "_fuzz"), or the named ones, for N seconds
# each (default 30). It stops at the first finding, keeps its input in DIR/fuzz-findings/<target>/ and
# exits with status 1; otherwise it prints "<target>: <executions> executions in <s> s, no finding".
# libFuzzer's full output is kept in DIR/fuzz-logs/<target>.log. JOBS=N limits the build to N jobs.
#
# Seeds: DIR/fuzz-corpus/<target>/ is made again at every run from
#   - fuzz/seeds/<target>.sh, run with bash from the top of the repository as
#     `fuzz/seeds/<target>.sh OUT`: it writes seed files into the folder OUT (any names; they are
#     renamed by content, so duplicates fold), from the files in the repository only;
#   - every file in fuzz/regressions/<target>/ (inputs that once failed; keep them small).
# A new target gets seeds by adding its own fuzz/seeds/<target>.sh; nothing here changes.
set -Eeuo pipefail
# A step that fails says which it was: a run never stops without a word.
trap 'echo "fuzz.sh: line $LINENO failed (status $?): $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
root=$PWD

seconds=30
build=build/sanitize
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=${2:?--seconds needs a number}; shift 2 ;;
    --build) build=${2:?--build needs a folder}; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
case "$seconds" in ''|*[!0-9]*) echo "fuzz.sh: --seconds takes a whole number" >&2; exit 2 ;; esac
case "$build" in /*) ;; *) build=$root/$build ;; esac

if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
for target in "${targets[@]}"; do
  if [ ! -f "fuzz/$target.cpp" ]; then echo "fuzz.sh: no target $target (fuzz/$target.cpp)" >&2; exit 2; fi
done

if ! grep -qs '^GLIMPSE_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  scripts/configure.sh sanitize "$build"
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

# Seed files named by their content, so the same seed from two places is one file.
make_corpus() {
  local target=$1 corpus=$build/fuzz-corpus/$1 raw
  raw=$(mktemp -d)
  if [ -f "fuzz/seeds/$target.sh" ] && ! bash "fuzz/seeds/$target.sh" "$raw"; then
    rm -rf "$raw"
    echo "fuzz.sh: the seeds script fuzz/seeds/$target.sh failed; $target did not run" >&2
    exit 1
  fi
  if [ -d "fuzz/regressions/$target" ]; then cp -R "fuzz/regressions/$target/." "$raw/"; fi
  rm -rf "$corpus"
  mkdir -p "$corpus"
  find "$raw" -type f -print0 | while IFS= read -r -d '' seed; do
    cp "$seed" "$corpus/$(sha1sum "$seed" | cut -c1-40)"
  done
  rm -rf "$raw"
}

# Files a target writes go to a folder of this run, in memory where possible.
scratch=$(mktemp -d -p /dev/shm glimpse-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/fuzz-logs"
for target in "${targets[@]}"; do
  make_corpus "$target"
  findings=$build/fuzz-findings/$target
  log=$build/fuzz-logs/$target.log
  rm -rf "$findings"
  mkdir -p "$findings"
  # -close_fd_mask=2: the game's log lines would drown libFuzzer's (sanitizer reports still show).
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 \
      -artifact_prefix="$findings/" "$build/fuzz-corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "$target: FINDING, its input is in $findings/ (log: $log)" >&2
    exit 1
  fi
  if ! done_line=$(grep -a -E '^Done [0-9]+ runs in [0-9]+ second' "$log" | tail -n 1); then
    echo "$target: libFuzzer ended without its summary line (log: $log)" >&2
    exit 1
  fi
  read -r _ runs _ _ took _ <<<"$done_line"
  echo "$target: $runs executions in $took s, no finding"
done
