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
#   wine-run.sh PREFIX --dlls=FOLDERS --end   ends the prefix's server and
#       every process of the prefix, and waits until none is left: a test
#       suite's last step
set -u
prefix=$1
# ADDER_WINE_PREFIX marks every process of the prefix: the server, its
# services and the programs, which inherit it, and nothing else;
# ADDER_WINE_SERVICES its services alone, started apart.
export WINEPREFIX="$prefix" ADDER_WINE_PREFIX="$prefix" WINEPATH WINEDEBUG=-all
WINEPATH=$(printf '%s' "${2#--dlls=}" | tr : ';')
shift 2

# end_prefix all|services: ends the processes of the prefix, all of them or
# its services alone, and waits, 10 s at most, until none is left. It holds
# the prefix's lock, under which servers are started; `services`, for those
# that a server which ended left behind, ends nothing where a server runs
# (started since). This shell and the commands that it runs here are not of
# the prefix.
end_prefix() (
  unset WINEPREFIX ADDER_WINE_PREFIX
  mark=ADDER_WINE_PREFIX
  [ "$1" = all ] || mark=ADDER_WINE_SERVICES
  flock 9
  for try in 1 2 3 4 5 6 7 8 9 10; do
    left='' names='' served=''
    for environ in /proc/[0-9]*/environ; do
      pid=${environ#/proc/}
      pid=${pid%/environ}
      if grep -qzx "$mark=$prefix" < "$environ" 2> /dev/null; then
        left="$left $pid"
        names="$names $(cat "/proc/$pid/comm" 2> /dev/null)"
      fi
      case $(cat "/proc/$pid/comm" 2> /dev/null) in
        wineserver*) grep -qzx "ADDER_WINE_PREFIX=$prefix" < "$environ" 2> /dev/null && served=yes ;;
      esac
    done
    [ -n "$left" ] || return 0
    [ "$1" = all ] || [ -z "$served" ] || return 0
    # shellcheck disable=SC2086 # a list of process ids
    kill -9 $left 2> /dev/null
    sleep 1
  done
  echo "wine-run.sh: processes of $prefix left:$names" >&2
  return 1
) 9> "$prefix.lock"

if [ "${1-}" = --end ]; then
  wineserver -k > /dev/null 2>&1
  end_prefix all
  exit
fi

mkdir -p "$WINEPREFIX"
(
  flock 9
  [ -f "$WINEPREFIX/system.reg" ] || { wineboot -i && wineserver -w; } > /dev/null 2>&1
  # The prefix's server and its services, kept 30 s after the last program,
  # started away from this run's streams and lock: started by the program,
  # they would hold the caller's pipes open until they quit, seconds after
  # it on a machine of few cores, and start anew for each run. Where a
  # server runs already, wineserver fails and nothing is started. When the
  # server ends, after those 30 s or killed, so do its services: those of a
  # server that died would wait for it, for ever.
  if wineserver -p30 < /dev/null > /dev/null 2>&1 9>&-; then
    { wineserver -w; end_prefix services; } < /dev/null > /dev/null 2>&1 9>&- &
    ADDER_WINE_SERVICES=$prefix wineboot < /dev/null > /dev/null 2>&1 9>&- || true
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
