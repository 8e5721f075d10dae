#!/usr/bin/env bash
# A build check: adder configured anew with the CMake arguments given, in a
# folder of its own, built, and run: it must print what adder prints for
# 1e16 1 -1e16. Each --says TEXT is a text that the configure step must
# print.
#   build_check.sh SOURCE_DIR [--says TEXT]... [CMAKE_ARG...]
set -euo pipefail
source=$1
shift
says=()
while [ $# -gt 0 ] && [ "$1" = --says ]; do
  says+=("$2")
  shift 2
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { cat "$work/log"; echo "build check: $*"; exit 1; }

cmake -S "$source" -B "$work/build" -DBUILD_TESTING=OFF "$@" > "$work/log" 2>&1 || fail "the configure step failed"
for text in "${says[@]}"; do
  grep -qF -- "$text" "$work/log" || fail "the configure step does not say: $text"
done
cmake --build "$work/build" --target adder >> "$work/log" 2>&1 || fail "adder was not built"
program=$(find "$work/build" -name adder -type f -perm -u+x | head -n 1)
[ -n "$program" ] || fail "no adder in the build folder"
got=$(printf '1e16 1 -1e16' | "$program") || fail "adder ended with status $?"
[ "$got" = "$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1e+016\n1e+016\n1\n1')" ] ||
  fail "adder printed: $got"
echo "configured with $*: adder built, and it prints what adder prints"
