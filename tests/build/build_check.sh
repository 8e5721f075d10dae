#!/usr/bin/env bash
# A build check: adder configured anew with the CMake arguments given, built
# and run: it must print the sums (tests/common/sums.sh).
#   build_check.sh SOURCE_DIR [OPTION...] [CMAKE_ARG...]
#   --says TEXT    the configure step must say TEXT
#   --fails TEXT   the configure step must fail, saying TEXT; nothing is built
#   --warns        the build must show the compiler's warnings
#   --hardened     each adder must be hardened as the configure step says
#                  (hardening_test.sh)
#   --config NAME  the configuration to build and run, for a multi-config
#                  generator; one option each
#   --in DIR       the build folder, left for the caller to look into; by
#                  default, a folder of its own, removed at the end
set -euo pipefail
here=$(dirname "$0")
# shellcheck disable=SC1091 # checked on its own
source "$here/../common/sums.sh"
source=$1
shift
says=() fails='' warns='' hardened='' configs=() build=''
while [ $# -gt 0 ]; do
  case $1 in
    --says) says+=("$2") && shift 2 ;;
    --fails) fails=$2 && shift 2 ;;
    --warns) warns=yes && shift ;;
    --hardened) hardened=yes && shift ;;
    --config) configs+=("$2") && shift 2 ;;
    --in) build=$2 && shift 2 ;;
    *) break ;;
  esac
done
if [ -z "$build" ]; then
  build=$(mktemp -d)
  trap 'rm -rf "$build"' EXIT
fi
mkdir -p "$build"
log=$build/check.log
fail() { cat "$log"; echo "build check: $*"; exit 1; }
said() { tr -s ' \n' ' ' < "$log" | grep -qF -- "$1"; }

if cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF "$@" > "$log" 2>&1; then
  [ -z "$fails" ] || fail "the configure step did not fail"
else
  [ -n "$fails" ] || fail "the configure step failed"
  said "$fails" || fail "the configure step does not say: $fails"
  echo "configured with $*: it stopped, saying: $fails"
  exit 0
fi
for text in "${says[@]}"; do
  said "$text" || fail "the configure step does not say: $text"
done
linking=$(sed -n 's/^-- Linking: \([a-z-]*\),.*/\1/p' "$log")
mapfile -t z_options < <(sed -n 's/^-- Hardening: //p' "$log" | grep -o -- '-z [a-z-]*' | cut -c4-)
[ ${#configs[@]} -gt 0 ] || configs=('')
for config in "${configs[@]}"; do
  cmake --build "$build" ${config:+--config "$config"} --target adder > "$build/build.log" 2>&1 ||
    { cat "$build/build.log" >> "$log"; fail "no ${config:+$config }adder was built"; }
  program=$build/${config:+$config/}adder
  prints_the_sums "$program" || fail "the ${config:+$config }adder does not print the sums"
  if [ -n "$warns" ]; then
    grep -q 'warning:' "$build/build.log" || { cat "$build/build.log" >> "$log"; fail "the build showed no warning"; }
  fi
  if [ -n "$hardened" ]; then
    bash "$here/hardening_test.sh" "$program" "$linking" "${z_options[@]}" || fail "not hardened as said"
  fi
done
echo "configured with $*: ${linking:-adder} built${configs:+ in ${configs[*]}}, and it prints the sums"
