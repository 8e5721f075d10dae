#!/usr/bin/env bash
# cpack -G DEB makes a lintian-clean package with the right metadata that
# installs /usr/bin/adder, its compressed man page and the Debian documents;
# cpack -G TGZ makes a release tarball with the program, the man page, the
# README and the licence. Unpacked, each program runs.
#   package_test.sh BUILD_DIR ARCHITECTURE static-pie|static|dynamic [EMULATOR...]
set -euo pipefail
build=$1 arch=$2 linking=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pack() {
  cpack -G "$1" -B "$work/out" --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
}
runs() {
  local got want
  got=$(printf '1e16 1 -1e16' | "${@:2}" "$1")
  want=$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1e+016\n1e+016\n1\n1')
  [ "$got" = "$want" ] || { printf '%s printed:\n%s\n' "$1" "$got"; exit 1; }
}

pack DEB
deb=$(ls "$work"/out/*.deb)
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = adder ] || { echo "Package: $(field Package)"; exit 1; }
[ "$(field Architecture)" = "$arch" ] || { echo "Architecture: $(field Architecture)"; exit 1; }
[ -n "$(field Version)" ] && [ -n "$(field Description)" ] || { echo "no Version or Description"; exit 1; }
field Maintainer | grep -q '<.*@.*>' || { echo "Maintainer: $(field Maintainer)"; exit 1; }
if [ "$linking" != dynamic ]; then
  [ -z "$(field Depends)" ] || { echo "a static adder depends on: $(field Depends)"; exit 1; }
  field Built-Using | grep -Eq '^[a-z0-9.+-]+ \(= [^)]+\)(, [a-z0-9.+-]+ \(= [^)]+\))+$' ||
    { echo "Built-Using: $(field Built-Using)"; exit 1; }
else
  field Depends | grep -q libc6 || { echo "Depends: $(field Depends)"; exit 1; }
fi
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
want=$(printf '%s\n' ./usr/bin/adder ./usr/share/doc/adder/README.md ./usr/share/doc/adder/changelog.gz \
  ./usr/share/doc/adder/copyright ./usr/share/man/man1/adder.1.gz)
if [ "$linking" != dynamic ]; then
  want=$(printf '%s\n' "$want" ./usr/share/lintian/overrides/adder | sort)
fi
[ "$files" = "$want" ] || { printf 'package files:\n%s\n' "$files"; exit 1; }
command -v lintian > /dev/null || { echo "lintian is needed (apt-get install lintian)"; exit 1; }
lintian --fail-on error,warning "$deb" || { echo "lintian rejects $(basename "$deb")"; exit 1; }
dpkg-deb -x "$deb" "$work/root"
runs "$work/root/usr/bin/adder" "$@"

pack TGZ
tarball=$(ls "$work"/out/*.tar.gz)
top=$(basename "$tarball" .tar.gz)
files=$(tar -tzf "$tarball" | grep -v '/$' | sort)
want=$(printf "$top/%s\n" bin/adder share/doc/adder/LICENSE share/doc/adder/README.md share/man/man1/adder.1.gz)
[ "$files" = "$want" ] || { printf 'tarball files:\n%s\n' "$files"; exit 1; }
tar -xzf "$tarball" -C "$work"
runs "$work/$top/bin/adder" "$@"
echo "$(basename "$deb"): $(field Architecture), lintian-clean, Built-Using '$(field Built-Using)', runs;" \
  "$(basename "$tarball"): $(wc -l <<<"$files") files, runs"
