#!/usr/bin/env bash
# cmake --install --strip puts the program and its documents under the
# prefix, and nothing else (the Debian package's own files stay out); the
# program is stripped and runs.
#   install_test.sh BUILD_DIR NM "FILE;FILE..." [EMULATOR...]
set -euo pipefail
build=$1 nm=$2 want=$3
shift 3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" --strip > /dev/null
files=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
want=$(tr ';' '\n' <<<"$want" | sort)
[ "$files" = "$want" ] || { printf 'installed files:\n%s\nwanted:\n%s\n' "$files" "$want"; exit 1; }
program=$prefix/$(grep -E '(^|/)adder(\.exe)?$' <<<"$files")
"$nm" "$program" 2>&1 | grep -q 'no symbols' || { echo "$program is not stripped"; exit 1; }
got=$(printf '1.5 2\n' | "$@" "$program" | tr -d '\r')
want=$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1.5\n3.5\n3.5\n3.5')
[ "$got" = "$want" ] || { printf 'installed adder printed:\n%s\n' "$got"; exit 1; }
echo "installed $(wc -l <<<"$files") files, the program stripped; it runs"
