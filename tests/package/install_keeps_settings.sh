#!/usr/bin/env bash
# install_keeps_settings.sh BUILD_DIR TEMPLATE: installs the build's program folder twice,
# editing zepra.dat and adding a rank file in between, and checks that the second install keeps
# both and puts the template beside them as zepra.dat.example; once into a prefix, once into a
# staging folder (DESTDIR). Then runs the installed program through a symbolic link in another
# folder, as from a PATH folder: it still reads and writes its files in the program folder.
set -euo pipefail
export LC_ALL=C
build=$1
template=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "$*"; failed=1; }
same() { cmp -s "$1" "$2" || fail "$3"; }

check_two_installs() {  # folder, then the install command without its prefix
  local folder=$1
  shift
  "$@" >/dev/null
  same "$folder/zepra.dat" "$template" "$folder: the first install did not write the template"
  [ ! -e "$folder/zepra.dat.example" ] || fail "$folder: zepra.dat.example beside a new zepra.dat"
  [ -x "$folder/zepra" ] || fail "$folder: no program"

  printf 'rank_limit=3\r\n' >>"$folder/zepra.dat"
  cp "$folder/zepra.dat" "$tmp/edited.dat"
  printf '  1PZA00102  1  1  0' >"$folder/plaza.rky"
  cp "$folder/plaza.rky" "$tmp/rank_file"
  "$@" >/dev/null
  same "$folder/zepra.dat" "$tmp/edited.dat" "$folder: the second install replaced the edited zepra.dat"
  same "$folder/zepra.dat.example" "$template" "$folder: the second install did not write zepra.dat.example"
  same "$folder/plaza.rky" "$tmp/rank_file" "$folder: the second install changed a rank file"
}

check_two_installs "$tmp/forum" cmake --install "$build" --prefix "$tmp/forum"
check_two_installs "$tmp/stage/opt/forum" env DESTDIR="$tmp/stage" \
  cmake --install "$build" --prefix /opt/forum

# Started through a link, the program takes its folder from the resolved path.
mkdir "$tmp/bin" "$tmp/work"
ln -s "$tmp/forum/zepra" "$tmp/bin/zepra"
cp "$tmp/forum/example/plaza.log" "$tmp/work/"
forum=$(realpath "$tmp/forum")
status=0
(cd "$tmp/work" && PATH=$tmp/bin:$PATH setsid -w zepra y plaza.log 97/04/06 97/04/15 plaza \
  </dev/null >stdout 2>/dev/null) || status=$?
[ "$status" -eq 0 ] || fail "linked run: exit status $status"
grep -q -F "$forum/plaza.rky" "$tmp/work/stdout" || fail "linked run: rank paths not in $forum"
[ "$(wc -c <"$tmp/forum/plaza.rky")" -gt "$(wc -c <"$tmp/rank_file")" ] ||
  fail "linked run: the rank file in the program folder was not written"
[ -e "$tmp/work/rank_you.txt" ] || fail "linked run: no report file in the current folder"
# The edited rank limit of 3 holds: 3 ranked rows (the sysop's ID stands in the settings echo).
rows=$(grep -c '  PZA001' "$tmp/work/rank_you.txt" || true)
[ "$rows" -eq 3 ] || fail "linked run: $rows rows, not the 3 of the edited zepra.dat"

[ "$failed" -eq 0 ] && echo "installs keep zepra.dat and the rank files"
exit "$failed"
