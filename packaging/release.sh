#!/usr/bin/env bash
# Makes every file of a release in one folder, with their SHA256SUMS: the
# source tarball (git archive of HEAD, its commit time filled in), and, built
# from that very tarball, the Debian package, the RPM and the binary tarball
# for this machine's architecture, and the WebAssembly program for WASI (the
# toolchain of cmake/toolchains/wasm32-wasi.cmake), which runs on any system. With the
# same SOURCE_DATE_EPOCH (by default the commit's time, which the source
# tarball carries), two runs give the same files.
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
tree=$work/adder-$version
# Each step's output goes to the log, shown if the step fails.
step() { "$@" >> "$work/build.log" 2>&1 || { cat "$work/build.log"; echo "release.sh: failed: $*" >&2; exit 1; }; }
step cmake -S "$tree" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
step cmake --build "$work/build"
for generator in DEB RPM TGZ; do
  step cpack -G $generator -B "$work/packages" --config "$work/build/CPackConfig.cmake"
done
# The WebAssembly program as the wasm preset builds it, for size, which is
# how its tests run it.
step cmake -S "$tree" -B "$work/build-wasm" -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/toolchains/wasm32-wasi.cmake" -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
step cmake --build "$work/build-wasm"

rm -f "$out"/adder[-_]* "$out/SHA256SUMS"
cp "$work/$source" "$work"/packages/adder*.deb "$work"/packages/adder*.rpm "$work"/packages/adder*.tar.gz "$out/"
cp "$work/build-wasm/adder.wasm" "$out/adder-$version-wasm32-wasi.wasm"
(cd "$out" && sha256sum adder[-_]* > SHA256SUMS)
grep -m1 -h 'Release date' "$work/build.log"
echo "release $version in $out:"
cat "$out/SHA256SUMS"
