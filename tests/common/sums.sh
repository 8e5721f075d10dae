# shellcheck shell=bash
# What adder prints for one input, in one place, for the build and package
# checks, which source this file: the prompt, then the five sums of
# -0 1e16 1 -1e16, which keep -0 apart from +0 and 1 beside 1e16.
sums_input='-0 1e16 1 -1e16'
sums_output=$'saisissez entre 0 et 4 nombres a additionner\n0\n-0\n1e+016\n1e+016\n1\n'

# prints_the_sums [--windows] PROGRAM [LAUNCHER...]: the program, started
# under the launcher if one is given, prints that, its lines ended with CR LF
# for a Windows program, and exits with status 0; else what it printed is
# shown, and the status is 1.
prints_the_sums() {
  local want=$sums_output got
  if [ "$1" = --windows ]; then
    want=${want//$'\n'/$'\r\n'}
    shift
  fi
  local program=$1
  shift
  got=$(printf '%s' "$sums_input" | "$@" "$program"; printf '(status %s)' "$?")
  [ "$got" = "$want(status 0)" ] && return 0
  printf '%s, given %s, printed:\n%s\n' "$program" "$sums_input" "$got" | cat -A
  return 1
}
