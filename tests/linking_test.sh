#!/usr/bin/env bash
# The link follows the platform's executable format: on Mach-O, which has no
# static C library, a default configure links adder dynamically. The format
# is preset here so that this ELF machine configures as a Mach-O one would;
# the compiler and its flags stay the ones this build uses.
#   linking_test.sh SOURCE_DIR [CMAKE_ARG...]
set -euo pipefail
source=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  cmake -S "$source" -B "$work" -DBUILD_TESTING=OFF "$@" -DCMAKE_EXECUTABLE_FORMAT=MACHO > "$work/cmake.log" 2>&1 &&
    cmake --build "$work" --target adder >> "$work/cmake.log" 2>&1
} || { cat "$work/cmake.log"; exit 1; }
grep -q '^ADDER_STATIC:BOOL=OFF$' "$work/CMakeCache.txt" || { echo "Mach-O default is not a dynamic link"; exit 1; }
readelf -lW "$work/adder" | grep -q 'Requesting program interpreter' ||
  { echo "adder is not dynamically linked"; exit 1; }
got=$(printf '1e16 1 -1e16' | "$work/adder")
[ "$got" = "$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1e+016\n1e+016\n1\n1')" ] ||
  { printf 'dynamic adder printed:\n%s\n' "$got"; exit 1; }
echo "Mach-O configure: ADDER_STATIC=OFF, adder dynamically linked, and it runs"
