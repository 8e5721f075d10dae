#!/usr/bin/env bash
# cpack -G DEB makes a package with the right metadata that installs
# /usr/bin/adder and its man page; unpacked, the program runs.
#   package_test.sh BUILD_DIR ARCHITECTURE static|dynamic [EMULATOR...]
set -euo pipefail
build=$1 arch=$2 linking=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" > "$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = adder ] || { echo "Package: $(field Package)"; exit 1; }
[ "$(field Architecture)" = "$arch" ] || { echo "Architecture: $(field Architecture)"; exit 1; }
[ -n "$(field Version)" ] && [ -n "$(field Description)" ] || { echo "no Version or Description"; exit 1; }
field Maintainer | grep -q '<.*@.*>' || { echo "Maintainer: $(field Maintainer)"; exit 1; }
if [ "$linking" = static ]; then
  [ -z "$(field Depends)" ] || { echo "a static adder depends on: $(field Depends)"; exit 1; }
else
  field Depends | grep -q libc6 || { echo "Depends: $(field Depends)"; exit 1; }
fi
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
want_files=$(printf './usr/bin/adder\n./usr/share/man/man1/adder.1')
[ "$files" = "$want_files" ] || { printf 'package files:\n%s\n' "$files"; exit 1; }

dpkg-deb -x "$deb" "$work/root"
got=$(printf '1e16 1 -1e16' | "$@" "$work/root/usr/bin/adder")
want=$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1e+016\n1e+016\n1\n1')
[ "$got" = "$want" ] || { printf 'packaged adder printed:\n%s\n' "$got"; exit 1; }
echo "$(basename "$deb"): $(field Architecture), depends on '$(field Depends)', runs"
