# shellcheck shell=bash disable=SC2034
# Shared parts of bench/run and bench/run_linear (sourced, not run).
#
# Sets: repo, tools (the bench programs), zepra_binary (the zepra measured: ZEPRA_BENCH_BINARY,
# by default the bench build's), tmp (a temporary folder that is removed on exit), pin (the
# taskset prefix, empty when not pinning) and cpu. Provides die, median, calc and
# progress_count.

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tools=$repo/build/bench/bench
zepra_binary=${ZEPRA_BENCH_BINARY:-$repo/build/bench/zepra}

die() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# Builds the bench preset quietly (showing the output when it fails) and runs the generators'
# tests, so that no figure comes from a broken log.
build_bench() {
  local build_log
  build_log=$(mktemp)
  if ! { cmake --preset bench && cmake --build --preset bench; } >"$build_log" 2>&1; then
    cat "$build_log" >&2
    rm -f "$build_log"
    die "the bench preset does not build"
  fi
  rm -f "$build_log"
  if [[ -x $tools/zepra_bench_tests ]]; then
    "$tools/zepra_bench_tests" --gtest_brief=1 >/dev/null 2>&1 ||
      die "the log generators' tests fail: run $tools/zepra_bench_tests"
  fi
}

# Makes $tmp under TMPDIR (never inside the repository) and removes it on exit.
make_tmp() {
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/zepra-bench.XXXXXX")
  case $tmp/ in "$repo"/*) rm -rf "$tmp"; die "TMPDIR lies inside the repository" ;; esac
  trap 'rm -rf "$tmp"' EXIT
  trap 'exit 130' INT TERM
}

# Chooses the core from ZEPRA_BENCH_CPU: a number, "none", or by default the last core this
# shell may run on; sets pin to the taskset prefix for it.
choose_pin() {
  local list last
  pin=()
  cpu=${ZEPRA_BENCH_CPU:-auto}
  if [[ $cpu == auto ]]; then
    cpu=none
    if command -v taskset >/dev/null 2>&1; then
      list=$(taskset -cp $$ 2>/dev/null | sed 's/.*: *//') || list=
      last=${list##*,}
      last=${last##*-}
      [[ $last =~ ^[0-9]+$ ]] && cpu=$last
    fi
  fi
  if [[ $cpu != none ]]; then
    taskset -c "$cpu" true 2>/dev/null || die "cannot pin to core $cpu with taskset"
    pin=(taskset -c "$cpu")
  fi
}

# The median of the numbers given.
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { if (NR % 2) printf "%.6f\n", v[(NR + 1) / 2]; else printf "%.6f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# calc FORMAT EXPRESSION: the awk expression, printed with the printf format.
calc() { awk "BEGIN { printf \"$1\", ($2) }"; }

# The last count in a progress file ("\r1\r2...\rN\r\n"), or "none".
progress_count() {
  [[ -s $1 ]] || { echo none; return; }
  tr '\r' '\n' <"$1" | awk 'NF { last = $0 } END { print (last == "" ? "none" : last) }'
}

# One line naming what was measured.
describe_machine() {
  local revision model
  revision=$(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)
  git -C "$repo" diff --quiet HEAD 2>/dev/null || revision="$revision (with uncommitted changes)"
  model=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
  echo "zepra $revision; ${model:-unknown CPU}; $(uname -sr);" \
    "$([[ $cpu == none ]] && echo "not pinned" || echo "pinned to core $cpu")"
}
