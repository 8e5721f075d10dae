#!/usr/bin/env bash
# An ELF adder is linked and hardened as its configure step says, as readelf
# sees it: static (naming no dynamic linker) or dynamic; position-independent
# (static-pie, or a dynamic PIE), or static at a fixed address where the C
# library or the linker makes no static-pie; a stack that cannot execute; and for each -z option that the
# linker took: relro, a read-only relocation segment (GNU_RELRO); now, bound
# at load time (BIND_NOW), where there is anything to bind; separate-code,
# read-only data in a segment that cannot execute.
#   hardening_test.sh ADDER static-pie|static|dynamic [Z_OPTION...]
set -euo pipefail
bin=$1 linking=$2
shift 2
options=" $* "
fail() { echo "$bin ($linking, -z options taken:$options): $1"; exit 1; }
checked=()

type=$(readelf -hW "$bin" | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p')
headers=$(readelf -lW "$bin")
# A dynamic program names the dynamic linker that loads it; a static one
# (static-pie too) names none.
if grep -q '^ *INTERP' <<<"$headers"; then
  [ "$linking" = dynamic ] || fail "linked dynamically: it names a dynamic linker"
else
  [ "$linking" != dynamic ] || fail "linked statically: it names no dynamic linker"
fi
if [ "$linking" = static ]; then
  [ "$type" = EXEC ] || fail "of type $type, not EXEC"
  checked+=("static at a fixed address")
else
  [ "$type" = DYN ] || fail "of type $type: not position-independent"
  checked+=("${linking/dynamic/a dynamic PIE}")
  if [[ $options == *" now "* ]]; then
    readelf -dW "$bin" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' || fail "-z now taken, yet no BIND_NOW"
    checked+=("BIND_NOW")
  fi
fi
if [[ $options == *" relro "* ]]; then
  grep -q '^ *GNU_RELRO' <<<"$headers" || fail "-z relro taken, yet no RELRO segment"
  checked+=("RELRO")
fi
# Each program header's flags (the fields between the sizes and the
# alignment), by index.
flags=$(awk '/^ *[A-Z_]+ +0x/ { f = ""; for (i = 7; i < NF; i++) f = f $i; print n++, $1, f }' <<<"$headers")
stack=$(awk '$2 == "GNU_STACK" { print $3 }' <<<"$flags")
[ "$stack" = RW ] || fail "stack flags: ${stack:-none, so it may execute}"
checked+=("stack $stack")
if [[ $options == *" separate-code "* ]]; then
  segment=$(awk '/^ *[0-9]+ / { for (i = 2; i <= NF; i++) if ($i == ".rodata") { print $1 + 0; exit } }' <<<"$headers")
  [ -n "$segment" ] || fail "no segment maps .rodata"
  rodata=$(awk -v s="$segment" '$1 == s { print $3 }' <<<"$flags")
  [[ $rodata != *E* ]] || fail "-z separate-code taken, yet .rodata is in an executable segment (flags $rodata)"
  checked+=(".rodata in a segment with flags $rodata")
fi
printf -v list '%s, ' "${checked[@]}"
echo "$bin: ${list%, }"
