#!/usr/bin/env bash
# Two clean builds of the same source, in different folders, with the same
# SOURCE_DATE_EPOCH and the calling build's own compiler, flags (debugging
# information included), build type and link, give a bit-identical program,
# Debian package, RPM and tarball. Only the project's files are copied: never .git,
# nor any build folder inside the tree, whatever its name (a folder holding a
# CMakeCache.txt is one).
#   reproducible_test.sh SOURCE_DIR [CMAKE_ARG...]
set -euo pipefail
source=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1790000000

for tree in one two/a/longer/path; do
  mkdir -p "$work/$tree/src"
  tar -C "$source" --exclude=./.git --exclude-tag-all=CMakeCache.txt -cf - . | tar -C "$work/$tree/src" -xf -
  (
    cd "$work/$tree"
    cmake -S src -B build -DBUILD_TESTING=OFF "$@" > cmake.log 2>&1 &&
      cmake --build build -j2 >> cmake.log 2>&1 &&
      cd build && cpack -G DEB >> ../cmake.log 2>&1 && cpack -G RPM >> ../cmake.log 2>&1 &&
      cpack -G TGZ >> ../cmake.log 2>&1
  ) || { cat "$work/$tree/cmake.log"; exit 1; }
done
for file in adder adder_*.deb adder-*.rpm adder-*.tar.gz; do
  first=$(cd "$work/one/build" && ls $file)
  cmp "$work/one/build/$first" "$work/two/a/longer/path/build/$first" ||
    { echo "$first differs between the two builds"; exit 1; }
  echo "$first: identical ($(sha256sum < "$work/one/build/$first" | cut -c1-16))"
done
