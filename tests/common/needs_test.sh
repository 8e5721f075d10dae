#!/usr/bin/env bash
# needs.sh: a missing program or locale skips the check (77) and names its
# package, or fails it when every tool is required; with the tools there the
# check's own status stands, and a check that ends with 77 fails; `check`
# only says what is missing.
set -uo pipefail
needs=$(dirname "$0")/needs.sh
failures=0
expect() { # expect STATUS TEXT REQUIRED NEEDS COMMAND...
  local status=$1 text=$2 out got
  shift 2
  out=$(bash "$needs" "$@" 2>&1)
  got=$?
  if [ "$got" -ne "$status" ] || [[ $out != *"$text"* ]]; then
    printf 'needs.sh %s: status %s, printed:\n%s\n(wanted %s and "%s")\n' "$*" "$got" "$out" "$status" "$text"
    failures=$((failures + 1))
  fi
}
missing=adder-no-such-program
expect 77 "skipped: missing $missing (apt-get install some-package)" OFF "sh=dash $missing=some-package" true
expect 1 "$missing (apt-get install some-package)" ON "$missing=some-package sh=dash" true
expect 77 "the xx_YY.UTF-8 locale (apt-get install locales" OFF "locale:xx_YY.UTF-8=locales" true
expect 1 "the xx_YY.UTF-8 locale" ON "locale:xx_YY.UTF-8=locales" true
expect 0 "ran" ON "sh=dash locale:C.UTF-8=libc-bin" echo ran
expect 3 "" OFF "sh=dash" sh -c 'exit 3'
expect 1 "a failure, not a skip" OFF "sh=dash" sh -c 'exit 77'
expect 77 "skipped: missing $missing (apt-get install some-package)" check "sh=dash $missing=some-package"
expect 0 "" check "sh=dash" false
[ "$failures" -eq 0 ] && echo "missing tools skip or fail as asked; failures stay failures"
