#!/bin/sh
# Runs a Windows program under wine, in the given prefix (made once, with
# wineboot -i, its server kept running between programs), with wine's own
# messages off and the DLLs of FOLDERS
# (separated by colons: the compiler's runtime) on its search path. A POSIX
# shell script, so that no locale variable given to the program makes the
# shell itself complain.
#   wine-run.sh PREFIX --dlls=FOLDERS PROGRAM [ARG...]   output gathered; a
#       launch that wine failed to start (status 1, no output, and nothing
#       or only wine's client error on stderr, as when its server was
#       quitting) is tried once more, and a run that still printed nothing
#       fails: every program run this way (a test program, adder) prints
#       something
#   wine-run.sh PREFIX --dlls=FOLDERS --exec PROGRAM [ARG...]   wine in this
#       process's place, its streams untouched, for a caller that retries by
#       itself
set -u
export WINEPREFIX="$1" WINEPATH WINEDEBUG=-all
WINEPATH=$(printf '%s' "${2#--dlls=}" | tr : ';')
shift 2
mkdir -p "$WINEPREFIX"
(
  flock 9
  [ -f "$WINEPREFIX/system.reg" ] || { wineboot -i && wineserver -w; } > /dev/null 2>&1
  # The prefix's server and its services, kept 30 s after the last program,
  # started away from this run's streams and lock: started by the program,
  # they would hold the caller's pipes open until they quit, seconds after
  # it on a machine of few cores, and start anew for each run. Where a
  # server runs already, wineserver fails and nothing is started.
  if wineserver -p30 < /dev/null > /dev/null 2>&1 9>&-; then
    wineboot < /dev/null > /dev/null 2>&1 9>&- || true
  fi
) 9> "$WINEPREFIX.lock"

if [ "${1-}" = --exec ]; then
  shift
  exec wine "$@"
fi
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for try in 1 2; do
  wine "$@" > "$out" 2> "$err"
  status=$?
  if [ "$status" -eq 1 ] && [ ! -s "$out" ] && [ "$try" -eq 1 ] &&
    { [ ! -s "$err" ] || [ "$(head -c 18 "$err")" = "wine client error:" ]; }; then
    continue
  fi
  break
done
cat "$out"
cat "$err" >&2
if [ ! -s "$out" ] && [ ! -s "$err" ]; then
  echo "wine-run.sh: $1 printed nothing (status $status)" >&2
  [ "$status" -ne 0 ] || status=125
fi
exit "$status"
