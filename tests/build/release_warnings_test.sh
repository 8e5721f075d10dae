#!/usr/bin/env bash
# A user's build is not a developer's: the release preset, the README's
# build, still makes adder when the compiler warns (-Wpadded stands in for a
# warning that a newer compiler adds), and shows the warnings.
#   release_warnings_test.sh SOURCE_DIR [CMAKE_ARG...]
set -euo pipefail
source=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source"
{
  cmake --preset release -B "$work" "$@" -DCMAKE_CXX_FLAGS=-Wpadded > "$work/log" 2>&1 &&
    cmake --build "$work" --target adder > "$work/build.log" 2>&1
} || { cat "$work/log" "$work/build.log"; echo "the release build stopped"; exit 1; }
warnings=$(grep -c 'warning:' "$work/build.log" || true)
[ "$warnings" -gt 0 ] || { cat "$work/build.log"; echo "the compiler did not warn: nothing was shown"; exit 1; }
[ -x "$work/adder" ] || { echo "no adder was made"; exit 1; }
echo "the release preset made adder through $warnings warnings"
