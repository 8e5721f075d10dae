#!/usr/bin/env bash
# Two clean builds of the same source, in different folders, with the same
# SOURCE_DATE_EPOCH and the calling build's own compiler, flags (debugging
# information included), build type and link, give a bit-identical program
# and tarball (build), Debian package (deb) and RPM (rpm), each package made
# from the two builds that build left in WORK_DIR. Only the project's files are copied: never .git,
# nor build/, where the presets build and other work may be under way (a
# chroot being made, say), nor any build folder inside the tree, whatever its
# name (a folder holding a CMakeCache.txt is one).
#   reproducible_test.sh build WORK_DIR SOURCE_DIR [CMAKE_ARG...]
#   reproducible_test.sh deb|rpm WORK_DIR
set -euo pipefail
step=$1 work=$2
shift 2
export SOURCE_DATE_EPOCH=1790000000
trees=(one two/a/longer/path)

# Runs a step in each tree's build folder, its output kept for a failure.
in_each_build() {
  for tree in "${trees[@]}"; do
    (cd "$work/$tree/build" && "$@") > "$work/$tree/step.log" 2>&1 || { cat "$work/$tree/step.log"; exit 1; }
  done
}
same() {
  for file in "$@"; do
    # shellcheck disable=SC2086 # each is a pattern, such as *.deb, for ls to expand
    first=$(cd "$work/one/build" && ls $file)
    cmp "$work/one/build/$first" "$work/${trees[1]}/build/$first" ||
      { echo "$first differs between the two builds"; exit 1; }
    echo "$first: identical ($(sha256sum < "$work/one/build/$first" | cut -c1-16))"
  done
}

if [ "$step" = deb ]; then
  in_each_build cpack -G DEB
  same 'adder_*.deb'
  exit 0
elif [ "$step" = rpm ]; then
  in_each_build cpack -G RPM
  same 'adder-*.rpm'
  exit 0
fi

source=$1
shift
rm -rf "$work"
for tree in "${trees[@]}"; do
  mkdir -p "$work/$tree/src"
  tar -C "$source" --exclude=./.git --exclude=./build --exclude-tag-all=CMakeCache.txt -cf - . | tar -C "$work/$tree/src" -xf -
  (cd "$work/$tree" && cmake -S src -B build -DBUILD_TESTING=OFF "$@" > cmake.log 2>&1 &&
    cmake --build build >> cmake.log 2>&1) || { cat "$work/$tree/cmake.log"; exit 1; }
done
in_each_build cpack -G TGZ
same adder 'adder-*.tar.gz'
