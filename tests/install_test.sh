#!/usr/bin/env bash
# cmake --install puts the program and its man page under the prefix, and
# the installed program runs.
#   install_test.sh BUILD_DIR SOURCE_DIR [EMULATOR...]
set -euo pipefail
build=$1 source=$2
shift 2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
[ -x "$prefix/bin/adder" ] || { echo "no bin/adder"; exit 1; }
cmp "$source/man/adder.1" "$prefix/share/man/man1/adder.1"
got=$(printf '1.5 2\n' | "$@" "$prefix/bin/adder")
want=$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1.5\n3.5\n3.5\n3.5')
[ "$got" = "$want" ] || { printf 'installed adder printed:\n%s\n' "$got"; exit 1; }
echo "installed bin/adder and share/man/man1/adder.1; it runs"
