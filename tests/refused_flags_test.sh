#!/usr/bin/env bash
# A flag that changes IEEE arithmetic stops the configure step, with a
# message that names it; other flags configure. The check runs again at each
# configure: the folder is first configured without the flag, then with it.
#   refused_flags_test.sh SOURCE_DIR COMPILER VARIABLE FLAGS [MESSAGE]
# VARIABLE is where the flags go (CMAKE_CXX_FLAGS, CMAKE_CXX_FLAGS_RELEASE);
# without MESSAGE, the flags must be accepted.
set -euo pipefail
source=$1 compiler=$2 variable=$3 flags=$4 message=${5-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
configure() {
  cmake -S "$source" -B "$work" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_COMPILER=$compiler" "$@" \
    > "$work/log" 2>&1
}

configure || { cat "$work/log"; echo "no configure without the flags"; exit 1; }
if [ -z "$message" ]; then
  configure "-D$variable=$flags" || { cat "$work/log"; echo "$flags refused"; exit 1; }
  echo "$compiler $flags: accepted"
  exit 0
fi
if configure "-D$variable=$flags"; then
  cat "$work/log"
  echo "$compiler $flags: configured"
  exit 1
fi
grep -qF -- "$message" "$work/log" || { cat "$work/log"; echo "the message does not say: $message"; exit 1; }
grep -qF "IEEE arithmetic" "$work/log" || { cat "$work/log"; echo "the message does not say why"; exit 1; }
echo "$compiler $flags: refused, saying $message"
