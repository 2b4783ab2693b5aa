# Shared by the archive tests (sourced): unpacking an archive, and telling the encoding and
# line ends of a text.

# unpack ARCHIVE DIR: unpacks a .tar.gz or .zip release archive into DIR (made here).
unpack() {
  mkdir -p "$2"
  case $1 in
    *.zip) unzip -q "$1" -d "$2" ;;
    *.tar.gz) tar -xzf "$1" -C "$2" ;;
    *) echo "unknown archive type: $1" >&2; return 1 ;;
  esac
}

# is_text_with FILE ENCODING LINE_END: FILE is text in ENCODING (an iconv name) with LINE_END
# (crlf or lf) throughout: no other line end, no lone CR, and the last line ended too.
is_text_with() {
  iconv -f "$2" -t UTF-8 "$1" >/dev/null 2>&1 || return 1
  local lf cr
  lf=$(tr -cd '\n' <"$1" | wc -c)
  cr=$(tr -cd '\r' <"$1" | wc -c)
  if [ "$3" = crlf ]; then
    [ "$cr" -eq "$lf" ] && [ "$(grep -c $'\r$' "$1")" -eq "$lf" ] &&
      [ "$(tail -c 2 "$1" | od -A n -t x1 | tr -d ' \n')" = 0d0a ]
  else
    [ "$cr" -eq 0 ] && [ "$(tail -c 1 "$1" | od -A n -t x1 | tr -d ' \n')" = 0a ]
  fi
}
