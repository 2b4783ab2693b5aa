#!/usr/bin/env bash
# run_example.sh ARCHIVE FOLDER EXPECTED VERSION [LAUNCHER]: unpacks a release archive into a
# fresh temporary folder, runs the README's example from the unpacked program folder FOLDER
# (zepra --check y, then the two periods of example/plaza.log in mode y, each from a copy of the
# log named after its period, pz0405.log and pz0415.log, the second compared with the rank file
# pz0405 of the first), detached from any terminal, and compares each run's standard output,
# standard error, exit status and the files written with the files in EXPECTED, byte for byte. LAUNCHER starts the program
# (wine64 for zepra.exe, qemu-aarch64 for an ARM build). The program folder, which the rank
# file lines of standard output name, stands as @PROGRAM_DIR@ in the expected output, and the
# version in the report's title line (VERSION, major.minor) as @VERSION@.
# With ZEPRA_RECORD=1 the outputs are written to EXPECTED instead.
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/archive_helpers.sh"
archive=$1
folder=$2
expected=$3
version=$4
launcher=${5:-}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unpack "$archive" "$tmp/unpacked"
program=zepra
[[ $archive == *.zip ]] && program=zepra.exe
dir=$tmp/unpacked/$folder
# The program folder as zepra prints it: Linux resolves symbolic links (a TMPDIR may be one);
# Wine names the Unix root drive Z: and zepra.exe lower-cases the rank paths whole.
if [ "$program" = zepra.exe ]; then
  shown=$(printf 'z:%s\\' "$(printf '%s' "$dir" | tr '/' '\\' | tr 'A-Z' 'a-z')")
else
  shown=$(realpath "$dir")/
fi

out=$tmp/out
mkdir "$out"
checksums() { (cd "$dir" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
checksums >"$tmp/unpacked.sums"
# run NAME ARGS...: one run from the example folder, its outputs kept as NAME.*.
run() {
  local name=$1
  shift
  local status=0
  (cd "$dir/example" &&
    setsid -w ${launcher:+"$launcher"} "../$program" "$@" \
      <"/dev/null" >"$out/$name.stdout" 2>"$out/$name.stderr") || status=$?
  echo "$status" >"$out/$name.status"
  SHOWN=$shown perl -pi -e 's/\Q$ENV{SHOWN}\E/\@PROGRAM_DIR\@/g' "$out/$name.stdout"
}
# period NAME RANK ARGS...: a run of a period, its report file and its rank file RANK.rky kept.
period() {
  local name=$1 rank=$2
  shift 2
  run "$name" "$@"
  cp "$dir/example/rank_you.txt" "$out/$name.rank_you.txt"
  VERSION=$version perl -pi -e 's/zepra\.exe v\Q$ENV{VERSION}\E/zepra.exe v\@VERSION\@/g' \
    "$out/$name.rank_you.txt"
  cp "$dir/$rank.rky" "$out/$name.$rank.rky"
}
run check --check y
cp "$dir/example/plaza.log" "$dir/example/pz0405.log"
period first pz0405 y pz0405.log 97/03/26 97/04/05
cp "$dir/example/plaza.log" "$dir/example/pz0415.log"
period second pz0415 y pz0415.log 97/04/06 97/04/15 pz0405
# Nothing else is written, and what was unpacked stays as it was.
checksums | grep -v -x -F -f "$tmp/unpacked.sums" | sed 's/^[0-9a-f]*  //' >"$out/files_written"

if [ "${ZEPRA_RECORD:-0}" = 1 ]; then
  mkdir -p "$expected"
  cp "$out"/* "$expected"/
  exit 0
fi
failed=0
for f in "$expected"/*; do
  name=$(basename "$f")
  if ! cmp "$f" "$out/$name"; then
    failed=1
    echo "-- $name differs; expected, then got:"
    od -c "$f" | head -20
    od -c "$out/$name" | head -20
  fi
done
[ "$failed" -eq 0 ] && echo "example output as expected: $archive"
exit "$failed"
