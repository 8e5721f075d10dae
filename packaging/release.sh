#!/usr/bin/env bash
# Makes every file of a release in one folder, with their SHA256SUMS: the
# source tarball (git archive of HEAD, its commit time filled in), and, built
# from that very tarball, the Debian package, the RPM and the binary tarball
# for this machine's architecture. With the same SOURCE_DATE_EPOCH (by
# default the commit's time, which the source tarball carries), two runs give
# the same files.
#   packaging/release.sh [OUT_DIR]      (default: release)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-release}" && cd "${1:-release}" && pwd)
version=$(sed -n 's/^project(adder VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: uncommitted changes are left out; the release is HEAD" >&2
fi
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$repo" log -1 --format=%ct)}
source=adder-$version.tar.gz
git -C "$repo" archive --format=tar --prefix="adder-$version/" HEAD | gzip -9n > "$work/$source"
tar -C "$work" -xzf "$work/$source"
cmake -S "$work/adder-$version" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DADDER_WERROR=ON > "$work/build.log"
cmake --build "$work/build" -j2 >> "$work/build.log"
(cd "$work/build" && for generator in DEB RPM TGZ; do cpack -G $generator -B "$work/packages" >> "$work/build.log" 2>&1; done)

rm -f "$out"/adder[-_]* "$out/SHA256SUMS"
cp "$work/$source" "$work"/packages/adder*.deb "$work"/packages/adder*.rpm "$work"/packages/adder*.tar.gz "$out/"
(cd "$out" && sha256sum adder[-_]* > SHA256SUMS)
grep -h 'Release date' "$work/build.log"
echo "release $version in $out:"
cat "$out/SHA256SUMS"
