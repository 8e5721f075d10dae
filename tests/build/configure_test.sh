#!/usr/bin/env bash
# The configure checks where builders configure adder, away from this
# machine's usual setting:
#   cross       an i686 cross build: with the tests off, it needs no
#               emulator and says nothing of one, and the adder built reads
#               right the texts that rounding twice reads wrong (run by qemu
#               here); with the tests on, a missing qemu stops the configure
#               step, naming its package, as does a cross build that names no
#               emulator; an emulator of the builder's own wins over the
#               toolchain file's, runs the tests' programs, and runs nothing
#               while configuring; the builder's CXXFLAGS go to the target's
#               compiler alone, CXXFLAGS_FOR_BUILD to the build machine's
#   windows     the Windows preset where wine is missing: without tests it
#               configures and builds, saying nothing of wine; with tests it
#               stops, naming wine's package; the toolchain file given
#               directly, where wine is installed, configures with the tests
#   no_static   a compiler whose static links fail, as where the static C
#               and C++ libraries are not installed: a default configure
#               links adder dynamically and says so, and that adder runs;
#               with -DADDER_STATIC=ON the configure step stops, saying what
#               is missing
#   configure_test.sh SOURCE_DIR CASE [ARG...]
# no_static takes the compiler and its own arguments.
set -euo pipefail
source=$1 case=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { [ ! -f "$work/log" ] || cat "$work/log"; echo "$case: $*"; exit 1; }
said() { tr -s ' \n' ' ' < "$work/log" | grep -qF -- "$1"; }
# hide PATTERN: $work/bin holds this machine's programs less those named
# PATTERN; with it as PATH, and CMake's own system folders left out of its
# searches, a configure step finds none of them.
hide() {
  mkdir -p "$work/bin"
  find /usr/bin/ /bin/ -maxdepth 1 ! -type d ! -name "$1" -exec ln -sf -t "$work/bin" {} +
}
hidden=(-DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF)

cross() {
  # Texts that rounding twice reads one unit wrong, each less the exact value
  # of its right double: the third sum is 0 only if the text was read right.
  local texts=(6514369946051e13 65143699460509995706089472 4939520484691900e7 49395204846919004192768
    2065122178699966e22 20651221786999661180110928146027511808 226851171e18 226851170999999982825635840
    91598730725313e16 915987307253130070355733381120 3279725337e17 327972533700000034351742976
    6875379631853e14 687537963185299931302723584)
  local i686=(-DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=i686 -DCMAKE_C_COMPILER=i686-linux-gnu-gcc
    -DCMAKE_CXX_COMPILER=i686-linux-gnu-g++ "-DCMAKE_CXX_FLAGS=-msse2 -mfpmath=sse -mstackrealign")
  hide 'qemu-*'
  PATH=$work/bin cmake -S "$source" -B "$work/build" -DBUILD_TESTING=OFF "${i686[@]}" "${hidden[@]}" > "$work/log" 2>&1 ||
    fail "no configure with the tests off and no emulator"
  ! grep -qiE 'emulator|qemu' "$work/log" || fail "with the tests off, the configure step speaks of an emulator"
  PATH=$work/bin cmake --build "$work/build" --target adder >> "$work/log" 2>&1 || fail "no adder built"
  local i got
  for ((i = 0; i < ${#texts[@]}; i += 2)); do
    got=$(printf '%s -%s' "${texts[i]}" "${texts[i + 1]}" | qemu-i386 -L /usr/i686-linux-gnu "$work/build/adder" |
      sed -n 4p) || fail "the i686 adder ended with status $?"
    [ "$got" = 0 ] || fail "${texts[i]} read wrong: less its double, it gives $got"
  done
  echo "i686 cross build with SSE flags, tests off, no qemu: configured saying nothing of an emulator;" \
    "$((${#texts[@]} / 2)) rounding texts read right"

  (cd "$source" && PATH=$work/bin cmake --preset i686 -B "$work/preset" "${hidden[@]}") > "$work/log" 2>&1 &&
    fail "the i686 preset configured its tests without qemu"
  said "under qemu-i386, which is not installed: install it (qemu-user), or configure with -DBUILD_TESTING=OFF" ||
    fail "the configure step does not name qemu-i386 and its package"
  PATH=$work/bin cmake -S "$source" -B "$work/unnamed" "${i686[@]}" "${hidden[@]}" > "$work/log" 2>&1 &&
    fail "a cross build that names no emulator configured its tests"
  said "no emulator is named for them: name one with -DCMAKE_CROSSCOMPILING_EMULATOR=PROGRAM" ||
    fail "the configure step does not ask for an emulator"
  echo "tests on without qemu: the configure step stops, naming qemu-i386 and qemu-user; with no emulator" \
    "named, it asks for one"

  # An emulator of the builder's own, and the build machine's flags in
  # CXXFLAGS_FOR_BUILD; then, in a configure of its own, a builder's CXXFLAGS,
  # which are the target's: here -march=i686, which the build machine's
  # x86-64 compiler refuses. Set for every step, as a package build sets
  # them, they reach the target's compile lines, not the build machine's
  # programs, which take CXXFLAGS_FOR_BUILD.
  local emulator=$work/emulator
  printf '#!/bin/sh\necho "$@" >> %s\nexec qemu-i386 -L /usr/i686-linux-gnu "$@"\n' "$work/ran" > "$emulator"
  chmod +x "$emulator"
  local name variable
  for name in own flags; do
    variable=CXXFLAGS_FOR_BUILD=-DADDER_FOR_BUILD_SEEN
    [ "$name" = own ] || variable=CXXFLAGS=-march=i686
    (cd "$source" && env "$variable" cmake --preset i686 -B "$work/$name" "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator") \
      > "$work/log" 2>&1 || fail "no configure with $variable and an emulator of the builder's own"
    # The build machine's project configured, and one of its programs built.
    { env "$variable" cmake --build "$work/$name" --target build_machine-configure &&
      env "$variable" cmake --build "$work/$name/tests/build-machine" --target write_rounding_texts; } \
      >> "$work/log" 2>&1 || fail "with $variable, the build machine's programs were not built"
  done
  [ ! -e "$work/ran" ] || fail "the configure step ran the target's programs: $(cat "$work/ran")"
  # The end-to-end tests' command line ends with the launcher, after --.
  grep -qF -- "--;$emulator" "$work/own/tests/e2e/"e2e_tests*_include.cmake ||
    fail "the end-to-end tests do not start adder under the builder's emulator"
  echo "an emulator of the builder's own: the tests start adder under it; the configure step ran nothing"
  grep -q '^CMAKE_CXX_FLAGS:STRING=-march=i686$' "$work/flags/CMakeCache.txt" || fail "the target's CXXFLAGS were not taken"
  grep -q '^CMAKE_CXX_FLAGS:STRING=-DADDER_FOR_BUILD_SEEN$' "$work/own/tests/build-machine/CMakeCache.txt" ||
    fail "CXXFLAGS_FOR_BUILD did not reach the build machine's programs"
  echo "CXXFLAGS=-march=i686: the target's alone; CXXFLAGS_FOR_BUILD: the build machine's programs'"
}

windows() {
  # This machine's programs, less wine's.
  hide 'wine*'
  cd "$source"
  PATH=$work/bin cmake --preset windows -B "$work/build" -DBUILD_TESTING=OFF "${hidden[@]}" > "$work/log" 2>&1 ||
    fail "the windows preset without tests does not configure without wine"
  ! grep -qiE 'wine|emulator' "$work/log" || fail "with the tests off, the configure step speaks of wine"
  PATH=$work/bin cmake --build "$work/build" --target adder >> "$work/log" 2>&1 || fail "no adder.exe built"
  [ -f "$work/build/adder.exe" ] || fail "no adder.exe"
  PATH=$work/bin cmake --preset windows -B "$work/tests" "${hidden[@]}" > "$work/log" 2>&1 &&
    fail "configured tests without wine"
  said "under wine, which is not installed: install it (wine wine64)" || fail "the stop does not name wine's package"
  echo "windows preset without wine: the program alone configures and builds, saying nothing of wine; the tests" \
    "name wine's package"
  if ! command -v wine > /dev/null; then
    echo "the toolchain file given directly with the tests: not tried, since wine is not installed"
    return
  fi
  cmake -S "$source" -B "$work/direct" "-DCMAKE_TOOLCHAIN_FILE=$source/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    > "$work/log" 2>&1 || fail "the toolchain file given directly, wine installed, does not configure the tests"
  echo "the toolchain file given directly, wine installed: the tests configure"
}

no_static() {
  # The compiler, but failing every static link as its linker does where
  # libc.a is not installed.
  local compiler=$work/c++
  {
    echo '#!/bin/sh'
    # shellcheck disable=SC2016 # the wrapper's own $arg, written as it stands
    echo 'for arg; do case $arg in -static|-static-pie) echo "ld: cannot find -lc" >&2; exit 1 ;; esac; done'
    printf 'exec'
    printf ' %q' "$@"
    echo ' "$@"'
  } > "$compiler"
  chmod +x "$compiler"
  local check=("$(dirname "$0")/build_check.sh" "$source")
  bash "${check[@]}" --in "$work/build" --says "-- Linking: dynamic, as no static program links with this build's compiler" \
    "-DCMAKE_CXX_COMPILER=$compiler"
  readelf -lW "$work/build/adder" | grep -q 'Requesting program interpreter' || fail "adder is not linked dynamically"
  bash "${check[@]}" --fails "A program does not link statically, as adder does, with this build's compiler and flags" \
    "-DCMAKE_CXX_COMPILER=$compiler" -DADDER_STATIC=ON
  echo "no static libraries: adder links dynamically, says so, and runs; -DADDER_STATIC=ON stops the configure step"
}

"$case" "$@"
