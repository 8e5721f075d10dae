#!/usr/bin/env bash
# Start-up cost of adder against the floor: a C program that does nothing,
# linked statically. Each run gets "1 2 3 4" on standard input. adder is
# measured stripped, as it is installed and packaged.
#   bench/startup.sh [path/to/adder]      (default: build/release/adder)
# Prints the median wall time of each over 300 interleaved runs and their
# ratio (and hyperfine's view of the same), the user-space instructions of one
# run (valgrind's callgrind) and its peak RSS (/usr/bin/time).
# Needs gcc with the static C library, binutils, valgrind, time and python3,
# and names what is missing; hyperfine's view is left out without it.
set -euo pipefail
missing=()
for need in gcc=gcc strip=binutils valgrind=valgrind /usr/bin/time=time python3=python3; do
  command -v "${need%=*}" > /dev/null || missing+=("${need%=*} (apt-get install ${need#*=})")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "bench/startup.sh needs: $(printf '%s, ' "${missing[@]}" | sed 's/, $//')" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
strip -o "$work/adder" "${1:-build/release/adder}"
adder=$work/adder

printf '1 2 3 4' > "$work/input"
printf 'int main(void) { return 0; }\n' > "$work/floor.c"
gcc -O2 -static -s -o "$work/floor" "$work/floor.c" ||
  { echo "bench/startup.sh: the floor links statically, and gcc finds no static C library (libc.a)" >&2; exit 1; }
# The interleaved timer: runs floor and adder by turns, each with the input on
# standard input, and prints each run's wall time in microseconds.
cat > "$work/interleave.c" <<'C'
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
int main(int argc, char** argv)
{
    const char* input = argv[1];
    int runs = atoi(argv[2]);
    for (int i = 0; i < runs; ++i) {
        for (int k = 3; k < argc; ++k) {
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            char* child_argv[] = {argv[k], NULL};
            char* envp[] = {NULL};
            struct timespec start, end;
            pid_t pid;
            int status;
            clock_gettime(CLOCK_MONOTONIC, &start);
            posix_spawn(&pid, argv[k], &actions, NULL, child_argv, envp);
            waitpid(pid, &status, 0);
            clock_gettime(CLOCK_MONOTONIC, &end);
            printf("%d %.3f\n", k - 3, (end.tv_sec - start.tv_sec) * 1e6 + (end.tv_nsec - start.tv_nsec) / 1e3);
            posix_spawn_file_actions_destroy(&actions);
        }
    }
    return 0;
}
C
gcc -O2 -o "$work/interleave" "$work/interleave.c"
"$work/interleave" "$work/input" 20 "$work/floor" "$adder" > /dev/null # warm-up
"$work/interleave" "$work/input" 300 "$work/floor" "$adder" > "$work/interleaved"

# hyperfine as a second opinion, where it is installed: no shell, standard
# input /dev/null (the prompt and five zeros: the same start-up).
if command -v hyperfine > /dev/null; then
  hyperfine -N --style none --warmup 20 --runs 300 --export-json "$work/hyperfine.json" \
    "$work/floor" "$adder" > /dev/null 2>&1
else
  echo "hyperfine is not installed (apt-get install hyperfine): its view is left out"
fi

callgrind() {
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" < "$work/input" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\)/\1/p'
}
peak_kib() {
  /usr/bin/time -f '%M' -o "$work/time" "$@" < "$work/input" > /dev/null
  cat "$work/time"
}

python3 - "$work" "$(callgrind "$work/floor")" "$(callgrind "$adder")" \
  "$(peak_kib "$work/floor")" "$(peak_kib "$adder")" <<'PY'
import json, statistics, sys
work, floor_ir, adder_ir, floor_kib, adder_kib = sys.argv[1:]
times = {0: [], 1: []}
for line in open(work + "/interleaved"):
    k, us = line.split()
    times[int(k)].append(float(us))
floor, adder = (statistics.median(times[k]) for k in (0, 1))
print(f"wall time, median of {len(times[0])} interleaved runs with 1 2 3 4:")
print(f"  floor {floor:.0f} us, adder {adder:.0f} us, ratio {adder / floor:.3f}")
try:
    hf = [statistics.median(r["times"]) * 1e6 for r in json.load(open(work + "/hyperfine.json"))["results"]]
    print(f"wall time, hyperfine -N, median of 300 runs, input /dev/null:")
    print(f"  floor {hf[0]:.0f} us, adder {hf[1]:.0f} us, ratio {hf[1] / hf[0]:.3f}")
except FileNotFoundError:
    pass
print(f"user-space instructions (callgrind): floor {int(floor_ir):,}, adder {int(adder_ir):,}")
print(f"peak RSS: floor {floor_kib} KiB, adder {adder_kib} KiB")
PY
