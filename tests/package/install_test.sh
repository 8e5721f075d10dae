#!/usr/bin/env bash
# cmake --install --strip, with DESTDIR, puts the program and its documents
# where the build's install folders say, and nothing else (the Debian
# package's own files stay out); the program is stripped and prints the sums
# (tree). man finds the English page, and the French one when asked for
# French (man). In the fr_FR.UTF-8 locale, man adder shows the French page,
# as a French user sees it (french-locale). FILEs are the files installed,
# in full, and MANDIR their man folder; CONFIG the configuration installed,
# as ctest -C gives it (empty for a single-config build of no type).
#   install_test.sh BUILD_DIR config=CONFIG NM "FILE..." mandir=MANDIR tree|man|french-locale [EMULATOR...]
set -euo pipefail
# shellcheck disable=SC1091 # checked on its own
source "$(dirname "$0")/../common/sums.sh"
build=$1 config=${2#config=} nm=$3 want=$4 mandir=${5#mandir=} check=$6
shift 6
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" ${config:+--config "$config"} --strip > /dev/null
shows() { # shows HEADING ENV_ASSIGNMENT... man [ARG...]
  local heading=$1
  shift
  env MANPATH="$root$mandir" "$@" -P cat adder 2>/dev/null | grep -qx "$heading" ||
    { echo "$* adder does not show the page with $heading"; exit 1; }
}
if [ "$check" = french-locale ]; then
  shows NOM LANG=fr_FR.UTF-8 man
  echo "in the fr_FR.UTF-8 locale, man adder shows the French page"
  exit 0
elif [ "$check" = man ]; then
  shows NAME LANG=C.UTF-8 man
  shows NOM LANG=C.UTF-8 man -L fr
  echo "man shows the installed English page, and the French one for French"
  exit 0
fi

files=$(cd "$root" && find . -type f | sed 's|^\.||' | sort)
want=$(tr ' ' '\n' <<<"$want" | sort)
[ "$files" = "$want" ] || { printf 'installed files:\n%s\nwanted:\n%s\n' "$files" "$want"; exit 1; }
program=$root$(grep -E '(^|/)adder(\.exe|\.wasm)?$' <<<"$files")
"$nm" "$program" 2>&1 | grep -q 'no symbols' || { echo "$program is not stripped"; exit 1; }
if [[ $program == *.exe ]]; then
  prints_the_sums --windows "$program" "$@"
else
  prints_the_sums "$program" "$@"
fi
echo "installed $(wc -l <<<"$files") files where the install folders say, the program stripped; it prints the sums"
