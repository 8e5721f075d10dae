#!/usr/bin/env bash
# The man page renders without a single warning and has its sections.
set -euo pipefail
page=$1
warnings=$(MANWIDTH=80 man --warnings -l -P cat "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  printf 'man warns:\n%s\n' "$warnings"
  exit 1
fi
text=$(MANWIDTH=80 man -l -P cat "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT "EXIT STATUS" EXAMPLES; do
  grep -qx "$section" <<<"$text" || { echo "no section $section"; exit 1; }
done
grep -q PRINTF_EXPONENT_DIGITS <<<"$text" || { echo "no PRINTF_EXPONENT_DIGITS"; exit 1; }
echo "man page renders cleanly with all its sections"
