#!/usr/bin/env bash
# Runs a check that needs what a machine as it comes, or a contributor's
# container, may lack. Each NEED is one of
#   PROGRAM=PACKAGE        a program on the PATH (or at that path)
#   locale:NAME=PACKAGE    a generated locale
# If one is missing, the check is skipped with status 77, which ctest
# reports as skipped, and what would enable it is named; with REQUIRED set
# to ON (ADDER_REQUIRE_TEST_TOOLS, as CI sets it) the check fails instead.
# With every need met, the check runs and its status is its own, except that
# a 77 of its own is a failure, never a skip. With `check` in place of
# REQUIRED, only says what is missing (status 77) or nothing (status 0).
#   needs.sh ON|OFF|check "NEED..." [COMMAND [ARG...]]
set -u
required=$1 needs=$2
shift 2

missing=()
for need in $needs; do
  what=${need%=*} package=${need##*=}
  case $what in
    locale:*)
      name=${what#locale:}
      # locale -a writes fr_FR.utf8 for fr_FR.UTF-8.
      locale -a 2>/dev/null | tr -d - | grep -qix "$(tr -d - <<<"$name")" && continue
      missing+=("the $name locale (apt-get install $package, enable it in /etc/locale.gen, run locale-gen)")
      ;;
    *)
      command -v "$what" > /dev/null && continue
      missing+=("$what (apt-get install $package)")
      ;;
  esac
done

if [ ${#missing[@]} -gt 0 ]; then
  list=$(printf '%s, ' "${missing[@]}")
  if [ "$required" = ON ]; then
    echo "failed: missing ${list%, }; every test tool is required (ADDER_REQUIRE_TEST_TOOLS=ON)"
    exit 1
  fi
  echo "skipped: missing ${list%, }"
  exit 77
fi
[ "$required" != check ] || exit 0

"$@"
status=$?
[ "$status" -ne 77 ] || { echo "needs.sh: the check itself ended with 77: a failure, not a skip"; exit 1; }
exit "$status"
