# Sourced by the suite scripts: the check that the tools a suite needs are installed.
#
#   need PACKAGE COMMAND...   PACKAGE is missing unless one of the commands (a name on PATH or
#                             a path to a program) is there
#   need_dir PACKAGE DIR      PACKAGE is missing unless the directory DIR is there
#   stop_if_missing SUITE     names the missing packages and how to get them, and exits 1
missing=()

need() {
  local package="$1"
  shift
  local command
  for command in "$@"; do
    command -v "$command" >/dev/null && return 0
  done
  missing+=("$package")
}

need_dir() {
  [ -d "$2" ] || missing+=("$1")
}

stop_if_missing() {
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "$1: missing ${missing[*]} (apt-get install ${missing[*]}, or run .ci/run)" >&2
    exit 1
  fi
}
