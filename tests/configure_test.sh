#!/usr/bin/env bash
# The configure checks where builders configure adder, away from this
# machine's usual setting:
#   binfmt     a desktop's binfmt_misc: mounted with no entry, with an i386
#              entry disabled, and with one enabled (a private instance, in
#              a user namespace of the test's own; root and Linux 6.7 or
#              later, else skipped); the i686 preset configures each time
#              and converts by strtod; with the entry enabled, the probes
#              run through it, also in a cross build that names no emulator
#   cross      an i686 cross build with a distribution's SSE flags and no
#              emulator named, nor any that runs its programs by itself:
#              strtod is chosen, and the adder built reads right the texts
#              that rounding twice reads wrong (run by qemu here)
#   multi      a multi-config generator (Ninja Multi-Config): -Ofast in the
#              Release configuration's flags is refused, named with its
#              variable; without it, each configuration's adder keeps -0
#              apart from +0
#   faults     a configure check whose program crashes, or hangs past
#              ADDER_PROBE_SECONDS, under the emulator: the configure step
#              stops and says so, rather than take the target for one that
#              cannot run
#   configure_test.sh CASE SOURCE_DIR
set -euo pipefail
case=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { [ ! -f "$work/log" ] || cat "$work/log"; echo "$case: $*"; exit 1; }
prompt='saisissez entre 0 et 4 nombres a additionner'

binfmt() {
  [ "$(id -u)" = 0 ] || { echo "skipped: the binfmt_misc cases need root"; exit 77; }
  if ! unshare --user --map-root-user --mount sh -c \
    'mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc' > /dev/null 2>&1; then
    echo "skipped: this kernel gives a user namespace no binfmt_misc of its own (Linux 6.7 and later do)"
    exit 77
  fi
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
cmake --preset i686 -B "$work/build-$setting" -DBUILD_TESTING=OFF
if [ "$setting" = enabled ]; then
  echo "a cross build that names no emulator:"
  cmake -S . -B "$work/cross" -DBUILD_TESTING=OFF -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=i686 \
    -DCMAKE_CXX_COMPILER=i686-linux-gnu-g++ "-DCMAKE_CXX_FLAGS=-msse2 -mfpmath=sse -mstackrealign"
fi
NS
      fail "binfmt_misc with $setting i386 entry: the i686 preset does not configure"
    grep -q "Number texts converted by strtod" "$work/log" || fail "$setting i386 entry: strtod not chosen"
    if [ "$setting" = enabled ]; then
      grep -q "binfmt_misc handler $(command -v qemu-i386)" "$work/log" || fail "the enabled handler is not named"
      [ "$(grep -c "in a run of this build's program" "$work/log")" = 2 ] ||
        fail "the probes did not run through the handler, in the preset and in the cross build with no emulator"
    fi
    echo "binfmt_misc with $setting i386 entry: $(grep 'Number texts' "$work/log")"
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
  grep -q "The target's programs cannot run on this machine" "$work/log" ||
    { echo "skipped: this machine runs i686 programs by itself"; exit 77; }
  grep -q "Number texts converted by strtod: no program of the target can run here" "$work/log" ||
    fail "strtod not chosen without a run"
  cmake --build "$work/build" --target adder >> "$work/log" 2>&1 || fail "no adder built"
  local i got
  for ((i = 0; i < ${#texts[@]}; i += 2)); do
    got=$(printf '%s -%s' "${texts[i]}" "${texts[i + 1]}" | qemu-i386 -L /usr/i686-linux-gnu "$work/build/adder" |
      sed -n 4p)
    [ "$got" = 0 ] || fail "${texts[i]} read wrong: less its double, it gives $got"
  done
  echo "cross i686 build with SSE flags, no emulator: strtod, and $((${#texts[@]} / 2)) rounding texts read right"
}

multi() {
  cmake -S "$source" -B "$work/refused" -G "Ninja Multi-Config" -DBUILD_TESTING=OFF \
    "-DCMAKE_CXX_FLAGS_RELEASE=-Ofast -DNDEBUG" > "$work/log" 2>&1 && fail "-Ofast in Release configured"
  tr -s ' \n' ' ' < "$work/log" | grep -qF 'of the Release configuration in CMAKE_CXX_FLAGS_RELEASE ("-Ofast' ||
    fail "the refusal does not name the configuration and the variable"
  cmake -S "$source" -B "$work/build" -G "Ninja Multi-Config" -DBUILD_TESTING=OFF > "$work/log" 2>&1 ||
    fail "no configure"
  local config got
  for config in Debug Release RelWithDebInfo; do
    cmake --build "$work/build" --config "$config" --target adder >> "$work/log" 2>&1 || fail "no $config adder"
    got=$(printf '0x1A' | "$work/build/$config/adder")
    [ "$got" = "$(printf '%s\n0\n0\n0\n0\n0' "$prompt")" ] || fail "the $config adder printed: $got"
  done
  echo "Ninja Multi-Config: -Ofast refused in Release; Debug, Release and RelWithDebInfo adders right"
}

faults() {
  local fault emulator
  for fault in 'kill -SEGV $$' 'exec sleep 60'; do
    emulator=$work/emulator
    printf '#!/bin/sh\n%s\n' "$fault" > "$emulator"
    chmod +x "$emulator"
    cmake -S "$source" -B "$work/build" -DBUILD_TESTING=OFF -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=i686 \
      -DCMAKE_CXX_COMPILER=i686-linux-gnu-g++ "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" -DADDER_PROBE_SECONDS=3 \
      > "$work/log" 2>&1 && fail "an emulator that runs '$fault' configured"
    tr -s ' \n' ' ' < "$work/log" | grep -q "built a program of the target, which crashed or hung" ||
      fail "the configure step does not say that the check's program crashed or hung ($fault)"
    rm -rf "$work/build"
    echo "a check's program that runs '$fault': the configure step stops, saying so"
  done
}

"$case"
