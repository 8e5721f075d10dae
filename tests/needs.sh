#!/usr/bin/env bash
# Runs a check that needs tools which a machine as it comes may lack. Each
# NEED is PROGRAM=PACKAGE, or locale:NAME=PACKAGE for a locale that must be
# generated. If one is missing, the check is skipped with status 77, which
# ctest reports as skipped, and the Debian package that would enable it is
# named; with REQUIRED set to ON (ADDER_REQUIRE_TEST_TOOLS, as CI sets it)
# the check fails instead. With every tool there, the check runs and its
# status is its own, except that a 77 of its own is a failure, never a skip.
#   needs.sh ON|OFF "NEED..." COMMAND [ARG...]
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

"$@"
status=$?
[ "$status" -ne 77 ] || { echo "needs.sh: the check itself ended with 77: a failure, not a skip"; exit 1; }
exit "$status"
