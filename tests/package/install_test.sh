#!/usr/bin/env bash
# cmake --install --strip puts the program and its documents under the
# prefix, and nothing else (the Debian package's own files stay out); the
# program is stripped and runs (tree). man finds the English page, and the
# French one when asked for French (man). In the fr_FR.UTF-8 locale, man
# adder shows the French page, as a French user sees it (french-locale).
# FILEs are the files installed, relative to the prefix, and MANDIR their
# man folder; CONFIG the configuration installed, as ctest -C gives it
# (empty for a single-config build of no type).
#   install_test.sh BUILD_DIR config=CONFIG NM "FILE..." mandir=MANDIR tree|man|french-locale [EMULATOR...]
set -euo pipefail
build=$1 config=${2#config=} nm=$3 want=$4 mandir=${5#mandir=} check=$6
shift 6
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" ${config:+--config "$config"} --prefix "$prefix" --strip > /dev/null
shows() { # shows HEADING ENV_ASSIGNMENT... man [ARG...]
  local heading=$1
  shift
  env MANPATH="$prefix/$mandir" "$@" -P cat adder 2>/dev/null | grep -qx "$heading" ||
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

files=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
want=$(tr ' ' '\n' <<<"$want" | sort)
[ "$files" = "$want" ] || { printf 'installed files:\n%s\nwanted:\n%s\n' "$files" "$want"; exit 1; }
program=$prefix/$(grep -E '(^|/)adder(\.exe|\.wasm)?$' <<<"$files")
"$nm" "$program" 2>&1 | grep -q 'no symbols' || { echo "$program is not stripped"; exit 1; }
got=$(printf '1.5 2\n' | "$@" "$program" | tr -d '\r') || { echo "installed adder ended with status $?"; exit 1; }
want=$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1.5\n3.5\n3.5\n3.5')
[ "$got" = "$want" ] || { printf 'installed adder printed:\n%s\n' "$got"; exit 1; }
echo "installed $(wc -l <<<"$files") files, the program stripped; it runs"
