#!/usr/bin/env bash
# The caller's hardening flags win over the project's own: with a
# distribution's -D_FORTIFY_SOURCE=3 and -fstack-protector-all, adder builds
# with warnings as errors (a second, different _FORTIFY_SOURCE would warn),
# and its compile line keeps them and adds neither fortify.h nor
# -fstack-protector-strong. The configure step reports them as the caller's,
# and a caller's -U_FORTIFY_SOURCE, -fno-stack-protector and
# -fstack-protector-explicit as hardening left out, adding none of its own
# in their place.
#   caller_flags_test.sh SOURCE_DIR "flags=BASE_CXX_FLAGS" [CMAKE_ARG...]
# (flags= keeps an empty BASE_CXX_FLAGS an argument of its own, which ctest
# would drop.)
set -euo pipefail
here=$(dirname "$0")
source=$1 base=${2#flags=}
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The calling build's flags (a C++ library to use, say), less any hardening
# of its own.
kept=
for flag in $base; do
  [[ $flag == *_FORTIFY_SOURCE* || $flag == *stack-protector* ]] || kept="$kept $flag"
done
# check NAME FLAGS SAID OURS [CMAKE_ARG...]: adder configured with the
# caller's FLAGS, the configure step saying SAID, and none of OURS (the
# project's own, in their place) on its compile line; the first is also
# built with warnings as errors, and run (build_check.sh).
check() {
  local name=$1 flags=$2 said=$3 ours=$4 line
  shift 4
  if [ "$name" = kept ]; then
    bash "$here/build_check.sh" "$source" --in "$work/$name" --says "$said" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=$kept $flags"
  else
    cmake -S "$source" -B "$work/$name" -DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" \
      -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=$kept $flags" > "$work/$name.log" 2>&1 ||
      { cat "$work/$name.log"; exit 1; }
    grep -qF -- "$said" "$work/$name.log" || { cat "$work/$name.log"; echo "the configure step does not say: $said"; exit 1; }
  fi
  # adder's compile line, as any generator writes it.
  line=$(grep -o '"command": "[^"]*adder.dir/src/main.cpp.o[^"]*"' "$work/$name/compile_commands.json") ||
    { echo "no compile line for adder's main.cpp in $work/$name/compile_commands.json"; exit 1; }
  [[ $line == *"$flags"* ]] || { echo "the caller's $flags are not kept: $line"; exit 1; }
  for ours in $ours; do
    [[ $line != *"$ours"* ]] || { echo "$ours added with the caller's $flags: $line"; exit 1; }
  done
  echo "the caller's $flags kept, alone; said: $said"
}
check kept "-O2 -D_FORTIFY_SOURCE=3 -fstack-protector-all" \
  "-- Hardening: stack protector (the caller's -fstack-protector-all), fortified calls (the caller's -D_FORTIFY_SOURCE=3)," \
  "fortify.h -fstack-protector-strong" "$@"
check off "-O2 -U _FORTIFY_SOURCE -fno-stack-protector" \
  "-- Hardening left out: stack protector (the caller's -fno-stack-protector), fortified calls (the caller's -U_FORTIFY_SOURCE)" \
  "fortify.h -fstack-protector-strong" "$@"
# A protector only where a function asks for one is the caller's too (GCC
# has it; clang does not). The compiler as configured, with its own
# arguments (a toolchain file's).
compiler_file=$(echo "$work"/off/CMakeFiles/*/CMakeCXXCompiler.cmake)
read -ra compiler <<< "$(sed -n 's/^set(CMAKE_CXX_COMPILER\(_ARG1\)\? "\(.*\)")$/\2/p' "$compiler_file" | tr '\n' ' ')"
[ ${#compiler[@]} -gt 0 ] || { echo "no compiler named in $compiler_file"; exit 1; }
if echo 'int main() {}' | "${compiler[@]}" -x c++ -fstack-protector-explicit -c -o /dev/null - 2> /dev/null; then
  check explicit "-O2 -fstack-protector-explicit" \
    "-- Hardening left out: stack protector but where a function asks for it (the caller's -fstack-protector-explicit)" \
    -fstack-protector-strong "$@"
fi
