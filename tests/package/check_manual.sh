#!/usr/bin/env bash
# check_manual.sh MANUAL VERSION: the manual page renders without a warning with man and with
# groff, on a UTF-8 terminal and on an ASCII one; it has the sections a manual page has, names
# every settings key, exit status and rank mark, and carries the project's version.
set -euo pipefail
manual=$1
version=$2
failed=0
fail() { echo "$manual: $*"; failed=1; }

for locale in C.UTF-8 C; do
  for render in "man --warnings -l" "groff -k -ww -z -man -Tutf8" "groff -k -ww -z -man -Tascii"; do
    warnings=$(LC_ALL=$locale MANWIDTH=80 $render "$manual" 2>&1 >/dev/null) || fail "$render failed"
    [ -z "$warnings" ] || fail "LC_ALL=$locale $render warns:"$'\n'"$warnings"
  done
done

text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manual" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION SETTINGS FILES "EXIT STATUS" EXAMPLES "RANK MARKS"; do
  grep -q -x "$section" <<<"$text" || fail "no section $section"
done
for word in skip_sec= skip_id= rank_limit= youbun= inyou= zepra.dat .rkn .rky .rkb rank.txt \
            rank_you.txt rank_bts.txt ▼ ↓ → ↑ ▲ ○; do
  grep -q -F -- "$word" <<<"$text" || fail "does not name $word"
done
for status in 0 1 255; do
  grep -q -E "^ +$status +[A-Z]" <<<"$text" || fail "no exit status $status"
done
grep -q -F "zepra $version" <<<"$text" || fail "not the version $version"

[ "$failed" -eq 0 ] && echo "manual page renders without warnings: $manual"
exit "$failed"
