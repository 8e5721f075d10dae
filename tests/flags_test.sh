#!/usr/bin/env bash
# adder built with flags that change floating-point arithmetic prints what
# adder prints: a fresh build of adder alone, of type Release, configured as
# this build is but with FLAGS added to each of VARIABLES, and this build's
# end-to-end tests that compare its output with expected texts run against
# it (ADDER_UNDER_TEST), through RUNNER where the target's programs need
# one. The flags must reach the command line that compiles each of adder's
# sources and the one that links it, with no later flag undoing them: they
# also follow the builder's link flags, which with LTO choose the code too.
#   flags_test.sh SOURCE_DIR E2E_TESTS "VARIABLES" "FLAGS" "CXX_FLAGS" "LINK_FLAGS" [CONFIGURE_ARG...] [-- RUNNER...]
# CXX_FLAGS and LINK_FLAGS are this build's CMAKE_CXX_FLAGS and
# CMAKE_EXE_LINKER_FLAGS: FLAGS follow them in those variables (always in the
# link flags), and replace the value of any other (CMAKE_CXX_FLAGS_RELEASE).
set -euo pipefail
source=$1 e2e_tests=$2 variables=$3 flags=$4 cxx_flags=$5 link_flags=$6
shift 6
configure_args=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  configure_args+=("$1")
  shift
done
runner=("${@:2}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { [ ! -f "$work/log" ] || cat "$work/log"; echo "$flags: $*"; exit 1; }

for variable in $variables; do
  case $variable in
    CMAKE_CXX_FLAGS) configure_args+=("-D$variable=$cxx_flags $flags") ;;
    *) configure_args+=("-D$variable=$flags") ;;
  esac
done
[[ " $variables " == *" CMAKE_CXX_FLAGS "* ]] || configure_args+=("-DCMAKE_CXX_FLAGS=$cxx_flags")
configure_args+=("-DCMAKE_EXE_LINKER_FLAGS=$link_flags $flags")
generator=()
if command -v ninja > /dev/null; then generator=(-G Ninja); fi
cmake -S "$source" -B "$work/build" "${generator[@]}" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release \
  "${configure_args[@]}" > "$work/log" 2>&1 || fail "does not configure"
cmake --build "$work/build" --verbose > "$work/log" 2>&1 || fail "does not build"

# Whether a later word sets the option of flag $1 otherwise: another -O
# level, another value of an -m option, the -f option's opposite.
undoes() {
  case $1 in
    -O*) [[ $2 == -O* && $2 != "$1" ]] ;;
    -m*=*) [[ $2 == "${1%%=*}="* && $2 != "$1" ]] ;;
    -fno-*) [ "$2" = "-f${1#-fno-}" ] ;;
    -f*) [ "$2" = "-fno-${1#-f}" ] ;;
    *) false ;;
  esac
}
# Each flag on the command line, with none undone by a later word.
check_line() {
  local what=$1 line=$2 flag i last words
  read -ra words <<< "$line"
  for flag in $flags; do
    last=-1
    for i in "${!words[@]}"; do
      if [ "${words[i]}" = "$flag" ]; then last=$i; fi
    done
    [ "$last" -ge 0 ] || fail "$flag is not on the command line that $what: $line"
    for ((i = last + 1; i < ${#words[@]}; i++)); do
      ! undoes "$flag" "${words[i]}" || fail "${words[i]} undoes $flag on the command line that $what: $line"
    done
  done
}
sources=0
for file in "$source"/src/*.cpp; do
  line=$(grep -F -- "-c $file" "$work/log") || fail "no command line compiles $file"
  check_line "compiles ${file##*/}" "$line"
  sources=$((sources + 1))
done
line=$(grep -E -- "-o adder( |$)" "$work/log") || fail "no command line links adder"
check_line "links adder" "$line"
echo "$flags: on the command lines that compile adder's $sources sources and link it"

# The suites that compare what adder writes with expected texts.
suites='Rows/Table.*:Values/ExponentDigits.*:Corpus.*'
ADDER_UNDER_TEST=$work/build/adder "${runner[@]}" "$e2e_tests" --gtest_filter="$suites" > "$work/log" 2>&1 ||
  fail "the end-to-end tests fail"
grep -qxF "ADDER_UNDER_TEST: checking $work/build/adder" "$work/log" || fail "the end-to-end tests did not check this adder"
ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from 3 test suites\? ran\..*/\1/p' "$work/log")
[ -n "$ran" ] || fail "not the 3 suites ($suites) ran"
grep -qxF "[  PASSED  ] $ran tests." "$work/log" || fail "not every one of the $ran tests passed"
! grep -q '^\[  SKIPPED \]' "$work/log" || fail "some tests were skipped"
echo "$flags: adder passes the $ran end-to-end tests of $suites"
