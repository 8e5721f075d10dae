#!/usr/bin/env bash
# cpack -G ZIP makes the Windows release: a folder with adder.exe, the README
# and the licence; unpacked, the program runs and ends its lines as Windows
# text does.
#   zip_test.sh BUILD_DIR [EMULATOR...]
set -euo pipefail
build=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G ZIP -B "$work/out" --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
zip=$(ls "$work"/out/*.zip)
top=$(basename "$zip" .zip)
(cd "$work" && cmake -E tar xf "$zip")
files=$(cd "$work/$top" && find . -type f | sed 's|^\./||' | sort)
want=$(printf '%s\n' LICENSE README.md adder.exe)
[ "$files" = "$want" ] || { printf 'zip files:\n%s\n' "$files"; exit 1; }
got=$(printf '1e16 1 -1e16' | "$@" "$work/$top/adder.exe" | od -An -c | tr -s ' ') ||
  { echo "the zipped adder ended with status $?"; exit 1; }
want=$(printf 'saisissez entre 0 et 4 nombres a additionner\r\n0\r\n1e+016\r\n1e+016\r\n1\r\n1\r\n' | od -An -c | tr -s ' ')
[ "$got" = "$want" ] || { printf 'zipped adder printed:\n%s\n' "$got"; exit 1; }
echo "$(basename "$zip"): $(wc -l <<<"$files") files; adder.exe runs"
