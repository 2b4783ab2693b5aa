#!/usr/bin/env bash
# check_contents.sh ARCHIVE FOLDER CONTENTS PROGRAM_KIND: checks that a release archive holds
# exactly the program folder FOLDER/ with the entries listed in CONTENTS, and that each is of
# its kind. A CONTENTS line is a path inside FOLDER ("." for FOLDER itself) and its kind: dir;
# elf-x86_64, elf-aarch64 or pe-x86_64 (a program for that machine), or program, which stands
# for PROGRAM_KIND; cp932-crlf (Shift-JIS text with CR LF line ends, as Notepad and the forum
# want it) or utf8-lf (UTF-8 text with LF line ends).
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/archive_helpers.sh"
archive=$1
folder=$2
contents=$3
program_kind=$4

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
case $archive in
  *.zip) unzip -Z1 "$archive" >"$tmp/entries" ;;
  *) tar -tzf "$archive" >"$tmp/entries" ;;
esac
unpack "$archive" "$tmp/unpacked"

failed=0
fail() { echo "$archive: $*"; failed=1; }

# Paths: relative, inside the one folder, nothing left over from a build or the tests.
while IFS= read -r entry; do
  case $entry in
    /* | *..* | *\\*) fail "unsafe path: $entry" ;;
    "$folder"/*) ;;
    *) fail "outside $folder/: $entry" ;;
  esac
  case $entry in
    *CMakeFiles* | *_CPack_* | *CMakeCache* | *.o | *.a | *test* | *Test*) fail "build or test file: $entry" ;;
  esac
done <"$tmp/entries"

# The entries: exactly the listed ones.
awk -v top="$folder" '{ sub(/\/$/, "") } $0 == top { print "."; next }
  { print substr($0, length(top) + 2) }' "$tmp/entries" | sort >"$tmp/got"
grep -v '^#' "$contents" | awk 'NF { print $1 }' | sort >"$tmp/want"
if ! diff "$tmp/want" "$tmp/got" >"$tmp/diff"; then
  fail "entries differ from $contents (< missing, > unexpected):"
  cat "$tmp/diff"
fi

# The bytes at an offset of a file, as hex.
hex_at() { od -A n -t x1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }
while read -r path kind; do
  case $path in '' | '#'*) continue ;; esac
  file=$tmp/unpacked/$folder/$path
  [ "$kind" = program ] && kind=$program_kind
  case $kind in
    dir) [ -d "$file" ] || fail "$path: not a folder" ;;
    elf-x86_64 | elf-aarch64)
      machine=3e00; [ "$kind" = elf-aarch64 ] && machine=b700
      [ "$(hex_at "$file" 0 4)" = 7f454c46 ] && [ "$(hex_at "$file" 18 2)" = "$machine" ] ||
        fail "$path: not an ELF program for ${kind#elf-}"
      [ -x "$file" ] || fail "$path: not executable" ;;
    pe-x86_64)
      pe=$(( 0x$(od -A n -t x4 -j 60 -N 4 "$file" | tr -d ' ') ))
      [ "$(hex_at "$file" 0 2)" = 4d5a ] && [ "$(hex_at "$file" "$pe" 6)" = 504500006486 ] ||
        fail "$path: not a Windows x86-64 program" ;;
    cp932-crlf) is_text_with "$file" CP932 crlf || fail "$path: not CP932 text with CR LF" ;;
    utf8-lf) is_text_with "$file" UTF-8 lf || fail "$path: not UTF-8 text with LF" ;;
    *) fail "$contents: unknown kind $kind" ;;
  esac
done <"$contents"

[ "$failed" -eq 0 ] && echo "contents as listed: $archive ($(wc -l <"$tmp/got") entries)"
exit "$failed"
