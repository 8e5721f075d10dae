#!/usr/bin/env bash
# The linked adder is hardened as readelf sees it: a position-independent
# executable, bound at load time (BIND_NOW) with a read-only relocation
# segment (RELRO), read-only data in a segment that cannot execute, and no
# executable stack.
# Where the C library has no static-pie (Debian's armhf, armel, riscv64,
# s390x, ppc64el), adder is static at a fixed address, with nothing to bind:
# the first two do not apply there.
#   hardening_test.sh ADDER static-pie|static
set -euo pipefail
bin=$1 linking=$2
fail() { echo "$bin: $*"; exit 1; }

if [ "$linking" = static-pie ]; then
  readelf -hW "$bin" | grep -q 'Type: *DYN' || fail "not position-independent: $(readelf -hW "$bin" | grep Type:)"
  readelf -dW "$bin" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' || fail "no BIND_NOW"
  checked="PIE, BIND_NOW, "
else
  readelf -hW "$bin" | grep -q 'Type: *EXEC' || fail "$(readelf -hW "$bin" | grep Type:)"
  checked="static at a fixed address (no static-pie here), "
fi
headers=$(readelf -lW "$bin")
grep -q '^ *GNU_RELRO' <<<"$headers" || fail "no RELRO segment"
# Each program header's flags (the fields between the sizes and the
# alignment), by index; then the stack's, and those of the segment that maps
# .rodata.
flags=$(awk '/^ *[A-Z_]+ +0x/ { f = ""; for (i = 7; i < NF; i++) f = f $i; print n++, $1, f }' <<<"$headers")
stack=$(awk '$2 == "GNU_STACK" { print $3 }' <<<"$flags")
[ "$stack" = RW ] || fail "stack flags: ${stack:-none}"
segment=$(awk '/^ *[0-9]+ / { for (i = 2; i <= NF; i++) if ($i == ".rodata") { print $1 + 0; exit } }' <<<"$headers")
[ -n "$segment" ] || fail "no segment maps .rodata"
rodata=$(awk -v s="$segment" '$1 == s { print $3 }' <<<"$flags")
[[ $rodata != *E* ]] || fail "read-only data in an executable segment (flags $rodata)"
echo "$bin: ${checked}RELRO, .rodata in a segment with flags $rodata, stack $stack"
