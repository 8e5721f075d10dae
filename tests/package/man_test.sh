#!/usr/bin/env bash
# A compressed man page renders without a single warning, has its sections,
# carries the project's version and date, and is compressed reproducibly (no
# file name, no time stamp in the gzip header).
#   man_test.sh PAGE.gz VERSION DATE SECTION...
set -euo pipefail
page=$1 version=$2 date=$3
shift 3
warnings=$(MANWIDTH=80 man --warnings -l -P cat "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  printf 'man warns:\n%s\n' "$warnings"
  exit 1
fi
text=$(MANWIDTH=80 man -l -P cat "$page" 2>/dev/null)
for section in "$@"; do
  grep -qx "$section" <<<"$text" || { echo "no section $section"; exit 1; }
done
grep -q PRINTF_EXPONENT_DIGITS <<<"$text" || { echo "no PRINTF_EXPONENT_DIGITS"; exit 1; }
grep -qx ' *saisissez entre 0 et 4 nombres a additionner' <<<"$text" || { echo "no prompt as printed"; exit 1; }
footer=$(tail -n 1 <<<"$text")
[[ $footer == "adder $version"*"$date"*"ADDER(1)" ]] || { echo "footer: $footer"; exit 1; }
header=$(od -An -tx1 -N8 "$page" | tr -d ' ')
[ "$header" = 1f8b080000000000 ] || { echo "gzip header: $header (a name or a time stamp)"; exit 1; }
echo "$page: version $version, $date, renders cleanly with its sections: $*"
