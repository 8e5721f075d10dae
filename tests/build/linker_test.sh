#!/usr/bin/env bash
# adder links with another linker (gold, lld), which takes fewer options
# than GNU ld: the configure step uses only those it takes and says which
# hardening adder got, the program prints the right bytes, and what the
# configure step claims is in the binary.
#   linker_test.sh SOURCE_DIR LINKER [CMAKE_ARG...]
set -euo pipefail
source=$1 linker=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { cat "$work/log"; echo "$linker: $*"; exit 1; }

{
  cmake -S "$source" -B "$work" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release "$@" \
    "-DCMAKE_EXE_LINKER_FLAGS_RELEASE=-fuse-ld=$linker" > "$work/log" 2>&1 &&
    cmake --build "$work" --target adder >> "$work/log" 2>&1
} || fail "no adder was linked"
got=$(printf '1e16 1 -1e16' | "$work/adder") || fail "adder ended with status $?"
[ "$got" = "$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1e+016\n1e+016\n1\n1')" ] ||
  fail "adder printed: $got"

hardening=$(sed -n 's/^-- Hardening: //p' "$work/log")
[ -n "$hardening" ] || fail "the configure step does not say which hardening adder got"
headers=$(readelf -lW "$work/adder")
claims() { [[ ", $hardening," == *", $1,"* ]]; }
if claims "-z relro"; then grep -q '^ *GNU_RELRO' <<<"$headers" || fail "-z relro claimed, no RELRO segment"; fi
if claims "-z noexecstack"; then
  grep -Eq '^ *GNU_STACK +(0x[0-9a-f]+ +){5}RW ' <<<"$headers" || fail "-z noexecstack claimed, the stack is not RW"
fi
if claims "-z now" && readelf -dW "$work/adder" | grep -q '(FLAGS'; then
  readelf -dW "$work/adder" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' || fail "-z now claimed, no BIND_NOW"
fi
if claims "-z separate-code"; then
  segment=$(awk '/^ *[0-9]+ / { for (i = 2; i <= NF; i++) if ($i == ".rodata") { print $1 + 0; exit } }' \
    <<<"$headers")
  flags=$(awk '/^ *[A-Z_]+ +0x/ { f = ""; for (i = 7; i < NF; i++) f = f $i; print n++, f }' <<<"$headers" |
    awk -v s="$segment" '$1 == s { print $2 }')
  [[ $flags != *E* ]] || fail "-z separate-code claimed, .rodata is in an executable segment"
fi
echo "$linker: adder right; hardening: $hardening"
left=$(sed -n 's/^-- Hardening left out: //p' "$work/log")
[ -z "$left" ] || echo "$linker: left out: $left"
