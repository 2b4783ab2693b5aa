#!/usr/bin/env bash
# check_template.sh TEMPLATE: the zepra.dat that a program folder starts with is CP932 text with
# CR LF line ends whose lines are comments (";" first), empty, or one setting each: a key at the
# start of the line, in lower case, and its value: a number, or a text that fits its key's
# length and looks like no comment after a value (which would become part of the text).
# zepra finds a key at any byte of a line that is not a comment, so no comment line may hold a
# key either; every key is explained in a comment.
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/archive_helpers.sh"
template=$1
failed=0
fail() { echo "$template: $*"; failed=1; }

is_text_with "$template" CP932 crlf || fail "not CP932 text with CR LF line ends"

keys='skip_sec=|skip_id=|rank_limit=|youbun=|inyou='
n=0
while IFS= read -r line; do
  n=$((n + 1))
  line=${line%$'\r'}
  case $line in
    '' ) ;;
    ';'*) ! grep -q -i -E "$keys" <<<"$line" || fail "line $n: a key in a comment: $line" ;;
    skip_sec=* | rank_limit=*)
      grep -q -E '^[a-z_]+=-?[0-9]+$' <<<"$line" || fail "line $n: not a number: $line" ;;
    skip_id=* | youbun=* | inyou=*)
      value=${line#*=}
      limit=8; [ "${line%%=*}" = youbun ] && limit=18
      [ "${#value}" -ge 1 ] && [ "${#value}" -le "$limit" ] ||
        fail "line $n: not 1 to $limit bytes: $line"
      case $value in *' ;'* | *' ' | ' '*) fail "line $n: spaces or a comment in the value: $line" ;; esac
      [ "$(grep -o -i -E "$keys" <<<"$line" | wc -l)" -eq 1 ] || fail "line $n: two keys: $line" ;;
    *) fail "line $n: neither a comment nor a setting: $line" ;;
  esac
done <"$template"
for key in skip_sec skip_id rank_limit youbun inyou; do
  grep -q -E "^; $key - " "$template" || fail "$key is not explained"
  grep -q -E "^$key=" "$template" || fail "no example of $key"
done

grep -q -E '^; .*"zepra --check"' "$template" || fail "does not tell to run zepra --check"

[ "$failed" -eq 0 ] && echo "settings template: $n lines, one setting or a comment each"
exit "$failed"
