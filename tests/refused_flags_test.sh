#!/usr/bin/env bash
# A flag that changes IEEE arithmetic stops the configure step, with a
# message that says why and names the variable that holds it; other flags
# configure. The build's own flags (-stdlib=libc++, say) come first in their
# variables. (That the check runs again at each configure, in a folder
# configured before without the flag, is configure_test.sh's.)
#   refused_flags_test.sh SOURCE_DIR COMPILER "CXX_FLAGS" "LINK_FLAGS" VARIABLE FLAGS EXPECTED
# VARIABLE is where FLAGS go (CMAKE_CXX_FLAGS, CMAKE_CXX_FLAGS_RELEASE,
# CMAKE_EXE_LINKER_FLAGS...); EXPECTED is accepted, refused, or
# refused:TEXT, where TEXT is what the message must also say. A compiler
# that does not take FLAGS skips the check (status 77).
set -euo pipefail
source=$1 compiler=$2 cxx_flags=$3 link_flags=$4 variable=$5 flags=$6 expected=$7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2086 # the flags are words
if ! "$compiler" $cxx_flags $flags -fsyntax-only -x c++ /dev/null > "$work/log" 2>&1; then
  cat "$work/log"
  echo "skipped: $compiler does not take $flags"
  exit 77
fi
# Ninja, where it is installed, configures a third faster than make: each
# check is a small build.
generator=()
if command -v ninja > /dev/null; then generator=(-G Ninja); fi
configure() {
  cmake -S "$source" -B "$work" "${generator[@]}" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_COMPILER=$compiler" \
    "-DCMAKE_CXX_FLAGS=$cxx_flags" "-DCMAKE_EXE_LINKER_FLAGS=$link_flags" "$@" > "$work/log" 2>&1
}
case $variable in
  CMAKE_CXX_FLAGS) value="$cxx_flags $flags" ;;
  CMAKE_EXE_LINKER_FLAGS) value="$link_flags $flags" ;;
  *) value=$flags ;;
esac

if [ "$expected" = accepted ]; then
  configure "-D$variable=$value" || { cat "$work/log"; echo "$flags refused"; exit 1; }
  echo "$compiler $variable=$flags: accepted"
  exit 0
fi
if configure "-D$variable=$value"; then
  cat "$work/log"
  echo "$compiler $variable=$flags: configured"
  exit 1
fi
said() { tr -s ' \n' ' ' < "$work/log" | grep -qF -- "$1"; }
said "IEEE arithmetic" || { cat "$work/log"; echo "the message does not say why"; exit 1; }
said "in $variable (" || { cat "$work/log"; echo "the message does not name $variable"; exit 1; }
if [ "$expected" != refused ]; then
  said "${expected#refused:}" || { cat "$work/log"; echo "the message does not say: ${expected#refused:}"; exit 1; }
fi
echo "$compiler $variable=$flags: refused, naming $variable"
