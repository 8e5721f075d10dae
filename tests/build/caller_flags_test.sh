#!/usr/bin/env bash
# The caller's hardening flags win over the project's own: with a
# distribution's -D_FORTIFY_SOURCE=3 and -fstack-protector-all, adder builds
# with warnings as errors (a second, different _FORTIFY_SOURCE would warn),
# and its compile line keeps them and adds neither -D_FORTIFY_SOURCE=2 nor
# -fstack-protector-strong after them. The configure step reports them as the
# caller's, and a caller's -U_FORTIFY_SOURCE, -fno-stack-protector and
# -fstack-protector-explicit as hardening left out, adding none of its own
# in their place.
#   caller_flags_test.sh SOURCE_DIR "flags=BASE_CXX_FLAGS" [CMAKE_ARG...]
# (flags= keeps an empty BASE_CXX_FLAGS an argument of its own, which ctest
# would drop.)
set -euo pipefail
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
caller="-O2 -D_FORTIFY_SOURCE=3 -fstack-protector-all"
{
  cmake -S "$source" -B "$work" -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS=$kept $caller" > "$work/cmake.log" 2>&1 &&
    cmake --build "$work" --target adder >> "$work/cmake.log" 2>&1
} || { cat "$work/cmake.log"; exit 1; }
flags=$(grep '^CXX_FLAGS' "$work/CMakeFiles/adder.dir/flags.make")
[[ $flags == *"$caller"* ]] || { echo "the caller's flags are not kept: $flags"; exit 1; }
for ours in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
  [[ $flags != *"$ours"* ]] || { echo "$ours added after the caller's own: $flags"; exit 1; }
done
said() { grep -qF -- "$1" "$work/cmake.log" || { echo "the configure step does not say: $1"; exit 1; }; }
said "-- Hardening: stack protector (the caller's -fstack-protector-all), fortified calls (the caller's -D_FORTIFY_SOURCE=3),"
cmake -S "$source" -B "$work/off" -DBUILD_TESTING=OFF "$@" -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS=$kept -O2 -U _FORTIFY_SOURCE -fno-stack-protector" > "$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log"; exit 1; }
said "-- Hardening left out: stack protector (the caller's -fno-stack-protector), fortified calls (the caller's -U_FORTIFY_SOURCE)"
flags=$(grep '^CXX_FLAGS' "$work/off/CMakeFiles/adder.dir/flags.make")
for ours in -D_FORTIFY_SOURCE -fstack-protector-strong; do
  [[ $flags != *"$ours"* ]] || { echo "$ours added though the caller left it out: $flags"; exit 1; }
done
# A protector only where a function asks for one is the caller's too (GCC
# has it; clang does not).
# The compiler as configured, with its own arguments (a toolchain file's).
compiler_file=$(echo "$work"/CMakeFiles/*/CMakeCXXCompiler.cmake)
read -ra compiler <<< "$(sed -n 's/^set(CMAKE_CXX_COMPILER\(_ARG1\)\? "\(.*\)")$/\2/p' "$compiler_file" | tr '\n' ' ')"
if echo 'int main() {}' | "${compiler[@]}" -x c++ -fstack-protector-explicit -c -o /dev/null - 2> /dev/null; then
  cmake -S "$source" -B "$work/explicit" -DBUILD_TESTING=OFF "$@" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS=$kept -O2 -fstack-protector-explicit" > "$work/cmake.log" 2>&1 ||
    { cat "$work/cmake.log"; exit 1; }
  said "-- Hardening left out: stack protector but where a function asks for it (the caller's -fstack-protector-explicit)"
  [[ $(grep '^CXX_FLAGS' "$work/explicit/CMakeFiles/adder.dir/flags.make") != *-fstack-protector-strong* ]] ||
    { echo "-fstack-protector-strong added after the caller's -fstack-protector-explicit"; exit 1; }
fi
echo "caller's $caller kept, alone; the caller's choices reported as theirs"
