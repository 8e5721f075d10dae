#!/usr/bin/env bash
# cmake --install --strip puts the program, its compressed man page, the
# README and the licence under the prefix, the program stripped, and the
# installed program runs. The Debian package's own files stay out.
#   install_test.sh BUILD_DIR [EMULATOR...]
set -euo pipefail
build=$1
shift
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" --strip > /dev/null
files=$(cd "$prefix" && find . -type f | sort)
want=$(printf '%s\n' ./bin/adder ./share/doc/adder/LICENSE ./share/doc/adder/README.md ./share/man/man1/adder.1.gz)
[ "$files" = "$want" ] || { printf 'installed files:\n%s\n' "$files"; exit 1; }
if readelf -S "$prefix/bin/adder" | grep -q '\.symtab'; then
  echo "bin/adder is not stripped"
  exit 1
fi
got=$(printf '1.5 2\n' | "$@" "$prefix/bin/adder")
want=$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1.5\n3.5\n3.5\n3.5')
[ "$got" = "$want" ] || { printf 'installed adder printed:\n%s\n' "$got"; exit 1; }
echo "installed and stripped bin/adder, its man page, README and LICENSE; it runs"
