#!/usr/bin/env bash
# The configure checks where builders configure adder, away from this
# machine's usual setting:
#   binfmt      a desktop's binfmt_misc: a private instance, in a user
#               namespace of the test's own, with no entry, with an i386
#               entry disabled, and with one enabled; the i686 preset
#               configures each time; with the entry enabled, the checks run
#               the target's programs through it, also in a cross build that
#               names no emulator, and the tests size their inputs as for an
#               emulator
#   cross       an i686 cross build with a distribution's SSE flags and no
#               emulator: the configure step says how the target's programs
#               run (by the CPU, or not at all, as the kernel refused them)
#               and what it checked, and the
#               adder built reads right the texts that rounding twice reads
#               wrong (run by qemu here)
#   faults      a check's program that crashes, or hangs past
#               ADDER_PROBE_SECONDS, under an emulator (qemu, wrapped) that
#               runs the target's programs: the configure step stops and says
#               so
#   windows     the Windows preset where wine is missing: without tests it
#               configures and builds, saying that nothing runs the target's
#               programs and naming wine's package; with tests it stops,
#               naming it
#   multi       Ninja Multi-Config with a configuration of the builder's own
#               (Profile): -Ofast in its flags is refused, naming it and its
#               variable; otherwise each configuration's hardening is said,
#               and its adders keep -0 apart from +0 and 1 beside 1e16 (the
#               multi-config preset builds the tests that way too, and runs
#               them); the same configurations given to a single-config
#               generator, which ignores them, leave adder its build type
#               and its hardening
#   multi_gold  Ninja Multi-Config with gold in the Release configuration's
#               link flags: the hardening of each configuration is said
#               apart, and the Release adder links and runs
#   places      a refusal names where the flag is: the compiler command,
#               CXXFLAGS, a variable given on the command line (in a folder
#               configured before without it), two places
#   configure_test.sh SOURCE_DIR CASE [COMPILER]
set -euo pipefail
source=$1 case=$2 compiler=${3-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { [ ! -f "$work/log" ] || cat "$work/log"; echo "$case: $*"; exit 1; }
said() { tr -s ' \n' ' ' < "$work/log" | grep -qF -- "$1"; }
prompt='saisissez entre 0 et 4 nombres a additionner'

binfmt() {
  # The entry that qemu-user-binfmt registers for i386 ELF programs.
  local entry=':adder-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  entry+=':\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  entry+=":$(command -v qemu-i386):"
  local setting
  for setting in none disabled enabled; do
    unshare --user --map-root-user --mount bash -s "$setting" "$entry" "$source" "$work" <<'NS' > "$work/log" 2>&1 ||
set -eu
setting=$1 entry=$2 source=$3 work=$4
binfmt=/proc/sys/fs/binfmt_misc
mount -t binfmt_misc binfmt_misc $binfmt
if [ "$setting" != none ]; then
  printf '%s' "$entry" > $binfmt/register
  [ "$setting" = enabled ] || echo 0 > $binfmt/adder-i386
fi
ls $binfmt
cd "$source"
if [ "$setting" = enabled ]; then
  cmake --preset i686 -B "$work/build-$setting"
  echo "a cross build that names no emulator:"
  cmake -S . -B "$work/cross" -DBUILD_TESTING=OFF -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=i686 \
    -DCMAKE_CXX_COMPILER=i686-linux-gnu-g++ "-DCMAKE_CXX_FLAGS=-msse2 -mfpmath=sse -mstackrealign"
else
  cmake --preset i686 -B "$work/build-$setting" -DBUILD_TESTING=OFF
fi
NS
      fail "binfmt_misc with $setting i386 entry: the i686 preset does not configure"
    if [ "$setting" = enabled ]; then
      local handler
      handler="binfmt_misc handler $(command -v qemu-i386)"
      { [ "$(grep -c "$handler" "$work/log")" = 2 ] && [ "$(grep -c "macros and a run" "$work/log")" = 2 ]; } ||
        fail "the checks did not run through the handler, in the preset and in the cross build with no emulator"
      grep -rq 'ADDER_HUGE_INPUT_MIB=32' "$work/build-enabled/tests/CMakeFiles/e2e_tests.dir" ||
        fail "the end-to-end tests size their inputs as for this machine's CPU, under binfmt_misc's qemu"
    fi
    echo "binfmt_misc with $setting i386 entry: $(grep -E "The target's programs|IEEE" "$work/log" | tr '\n' ' ')"
  done
}

cross() {
  # Texts that rounding twice reads one unit wrong, each less the exact value
  # of its right double: the third sum is 0 only if the text was read right.
  local texts=(6514369946051e13 65143699460509995706089472 4939520484691900e7 49395204846919004192768
    2065122178699966e22 20651221786999661180110928146027511808 226851171e18 226851170999999982825635840
    91598730725313e16 915987307253130070355733381120 3279725337e17 327972533700000034351742976
    6875379631853e14 687537963185299931302723584)
  cmake -S "$source" -B "$work/build" -DBUILD_TESTING=OFF -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=i686 \
    -DCMAKE_C_COMPILER=i686-linux-gnu-gcc -DCMAKE_CXX_COMPILER=i686-linux-gnu-g++ \
    "-DCMAKE_CXX_FLAGS=-msse2 -mfpmath=sse -mstackrealign" > "$work/log" 2>&1 || fail "no configure"
  # Where this machine's kernel runs 32-bit programs, they run by themselves
  # (or through a binfmt_misc handler); where it does not, the configure
  # step says that its kernel refused them, not the shell's quote of them.
  { said "No program of the target can run here (no emulator is named (CMAKE_CROSSCOMPILING_EMULATOR); cpu: " &&
    said "the kernel does not run it)" && said "(name an emulator with -DCMAKE_CROSSCOMPILING_EMULATOR=PROGRAM" &&
    said "checked by the compiler's macros only"; } ||
    { said "The target's programs run here on this machine's own CPU" && said "macros and a run"; } ||
    { said "run here through the kernel's binfmt_misc handler" && said "macros and a run"; } ||
    fail "the configure step does not say how the target's programs run, and what was checked"
  cmake --build "$work/build" --target adder >> "$work/log" 2>&1 || fail "no adder built"
  local i got
  for ((i = 0; i < ${#texts[@]}; i += 2)); do
    got=$(printf '%s -%s' "${texts[i]}" "${texts[i + 1]}" | qemu-i386 -L /usr/i686-linux-gnu "$work/build/adder" |
      sed -n 4p)
    [ "$got" = 0 ] || fail "${texts[i]} read wrong: less its double, it gives $got"
  done
  echo "cross i686 build with SSE flags, no emulator: $((${#texts[@]} / 2)) rounding texts read right"
}

faults() {
  local fault emulator=$work/emulator
  for fault in 'kill -SEGV $$' 'exec sleep 60'; do
    # Runs the target's programs, but for the arithmetic check's.
    # shellcheck disable=SC2016 # $1 and $@ are the emulator script's own
    printf '#!/bin/sh\ncase $1 in *ieee*) %s ;; esac\nexec qemu-i386 "$@"\n' "$fault" > "$emulator"
    chmod +x "$emulator"
    cmake -S "$source" -B "$work/build" -DBUILD_TESTING=OFF -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=i686 \
      -DCMAKE_CXX_COMPILER=i686-linux-gnu-g++ "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" -DADDER_PROBE_SECONDS=3 \
      > "$work/log" 2>&1 && fail "an emulator that runs '$fault' configured"
    said "run here under $emulator" || fail "the emulator was not found to run the target's programs"
    said "built a program of the target, which crashed or hung" ||
      fail "the configure step does not say that the check's program crashed or hung ($fault)"
    rm -rf "$work/build"
    echo "a check's program that runs '$fault': the configure step stops, saying so"
  done
}

windows() {
  # This machine's programs, less wine's.
  mkdir "$work/bin"
  find /usr/bin/ /bin/ -maxdepth 1 ! -type d ! -name 'wine*' -exec ln -sf -t "$work/bin" {} +
  cd "$source"
  PATH=$work/bin cmake --preset windows -B "$work/build" -DBUILD_TESTING=OFF > "$work/log" 2>&1 ||
    fail "the windows preset without tests does not configure without wine"
  said "No program of the target can run here" || fail "the configure step does not say that nothing runs"
  said "(install the toolchain's emulator (wine: apt-get install wine wine64) to run them)" ||
    fail "the configure step does not name wine's package"
  said "checked by the compiler's macros only" || fail "the configure step does not say that nothing was run"
  PATH=$work/bin cmake --build "$work/build" --target adder >> "$work/log" 2>&1 || fail "no adder.exe built"
  [ -f "$work/build/adder.exe" ] || fail "no adder.exe"
  PATH=$work/bin cmake --preset windows -B "$work/tests" > "$work/log" 2>&1 && fail "configured tests without wine"
  said "install the toolchain's emulator (wine" || fail "the refusal does not name wine's package"
  echo "windows preset without wine: the program alone configures and builds; the tests name wine"
}

multi() {
  local configs="-DCMAKE_CONFIGURATION_TYPES=Debug;Release;Profile"
  cmake -S "$source" -B "$work/refused" -G "Ninja Multi-Config" -DBUILD_TESTING=OFF "$configs" \
    "-DCMAKE_CXX_FLAGS_PROFILE=-Ofast" > "$work/log" 2>&1 && fail "-Ofast in Profile configured"
  said 'of the Profile configuration in CMAKE_CXX_FLAGS_PROFILE ("-Ofast' ||
    fail "the refusal does not name the configuration and the variable"
  cmake -S "$source" -B "$work/build" -G "Ninja Multi-Config" -DBUILD_TESTING=OFF "$configs" \
    -DCMAKE_CXX_FLAGS_PROFILE=-O2 > "$work/log" 2>&1 || fail "no configure"
  { said "Hardening (Debug): " && said "left out (Debug): fortified calls (not an optimised configuration)"; } ||
    fail "the Debug configuration's hardening is not said apart"
  said "Hardening (Profile): stack protector, fortified calls" || fail "Profile, optimised, has no fortified calls"
  local config got
  for config in Debug Release Profile; do
    cmake --build "$work/build" --config "$config" --target adder >> "$work/log" 2>&1 || fail "no $config adder"
    got=$(printf -- '-0 1e16 1 -1e16' | "$work/build/$config/adder")
    [ "$got" = "$(printf '%s\n0\n-0\n1e+016\n1e+016\n1' "$prompt")" ] || fail "the $config adder printed: $got"
  done
  cmake -S "$source" -B "$work/single" -G "Unix Makefiles" -DBUILD_TESTING=OFF "$configs" > "$work/log" 2>&1 ||
    fail "no configure with Unix Makefiles"
  said "Hardening: stack protector, fortified calls" || fail "a single-config build is said to have no hardening"
  local flags
  flags=$(grep '^CXX_FLAGS' "$work/single/CMakeFiles/adder.dir/flags.make")
  [[ $flags == *-O3* && $flags == *-fstack-protector-strong* ]] ||
    fail "with the configurations given to Unix Makefiles, adder is compiled with: $flags"
  echo "Ninja Multi-Config: -Ofast refused in Profile; hardening said per configuration; Debug, Release and" \
    "Profile adders right; Unix Makefiles given the same configurations: a Release adder, hardened"
}

multi_gold() {
  cmake -S "$source" -B "$work/build" -G "Ninja Multi-Config" -DBUILD_TESTING=OFF \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-fuse-ld=gold > "$work/log" 2>&1 || fail "no configure"
  { said "left out (Release): position independence" && said "-z separate-code (this linker does not take it)"; } ||
    fail "the Release configuration's hardening does not leave out what gold cannot do"
  said "Hardening (Debug): stack protector, position-independent (static-pie)" ||
    fail "the Debug configuration's hardening is not its own"
  cmake --build "$work/build" --config Release --target adder >> "$work/log" 2>&1 || fail "no Release adder"
  local got
  got=$(printf '1e16 1 -1e16' | "$work/build/Release/adder")
  [ "$got" = "$(printf '%s\n0\n1e+016\n1e+016\n1\n1' "$prompt")" ] || fail "the Release adder printed: $got"
  readelf -hW "$work/build/Release/adder" | grep -q 'Type: *EXEC' || fail "gold made no static adder"
  echo "Ninja Multi-Config with gold in Release: hardening said per configuration; the Release adder right"
}

places() {
  unset CXX CXXFLAGS LDFLAGS
  # refused WHAT... -- CMAKE_ARG...: the configure step refuses, naming WHAT.
  refused() {
    local wanted=()
    while [ "$1" != -- ]; do wanted+=("$1"); shift; done
    shift
    cmake -S "$source" -B "$work/build" -DBUILD_TESTING=OFF "$@" > "$work/log" 2>&1 &&
      fail "configured: $*"
    local text
    for text in "${wanted[@]}"; do said "$text" || fail "the refusal does not say: $text"; done
    rm -rf "$work/build"
  }
  CXX="$compiler -ffast-math" refused "in the compiler command (\"$compiler -ffast-math\", from CXX" -- \
    -DCMAKE_BUILD_TYPE=None
  # In a folder configured before without it: the check runs at every
  # configure, never taken from the last one.
  cmake -S "$source" -B "$work/build" -DBUILD_TESTING=OFF "-DCMAKE_CXX_COMPILER=$compiler" > "$work/log" 2>&1 ||
    fail "no configure without the flag"
  refused 'in CMAKE_CXX_FLAGS ("-ffast-math"):' -- -DCMAKE_CXX_FLAGS=-ffast-math "-DCMAKE_CXX_COMPILER=$compiler"
  CXXFLAGS=-ffast-math refused 'in CMAKE_CXX_FLAGS ("-ffast-math", from CXXFLAGS in the environment):' -- \
    "-DCMAKE_CXX_COMPILER=$compiler"
  # CMake takes CXXFLAGS only where CMAKE_CXX_FLAGS is not given: the harmless
  # -O2 in the environment is not blamed for the flag given.
  CXXFLAGS=-O2 refused 'in CMAKE_CXX_FLAGS ("-O2 -ffast-math"):' -- "-DCMAKE_CXX_FLAGS=-O2 -ffast-math" \
    "-DCMAKE_CXX_COMPILER=$compiler"
  refused 'CMAKE_CXX_FLAGS ("-ffinite-math-only") and CMAKE_CXX_FLAGS_RELEASE ("-O2 -ffast-math")' -- \
    "-DCMAKE_CXX_COMPILER=$compiler" -DCMAKE_CXX_FLAGS=-ffinite-math-only "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -ffast-math"
  echo "refusals name the compiler command, CXXFLAGS (only where it holds the flag), a variable given, and two" \
    "places"
}

"$case"
