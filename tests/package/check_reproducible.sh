#!/usr/bin/env bash
# check_reproducible.sh PACKAGES: packaging the same commit again gives the same bytes. The
# archives in PACKAGES (build/packages, made by the package_archives test) are put aside, then
# scripts/package runs once more a second later with another umask, so that every file it
# stages has another time stamp and other permission bits; each archive must come out byte for
# byte as before.
set -euo pipefail
packages=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

shopt -s nullglob
archives=("$packages"/*.tar.gz "$packages"/*.zip)
[ "${#archives[@]}" -eq 3 ] || { echo "expected three archives in $packages"; exit 1; }
cp "${archives[@]}" "$tmp/"
sleep 1
(umask 0077 && CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4} \
  bash "$repo/scripts/package" >"$tmp/package.log" 2>&1) || { cat "$tmp/package.log"; exit 1; }

failed=0
for archive in "${archives[@]}"; do
  name=$(basename "$archive")
  if cmp -s "$tmp/$name" "$archive"; then
    echo "same bytes: $name"
  else
    echo "$name: another packaging of the same commit gave other bytes"
    failed=1
  fi
done
exit "$failed"
