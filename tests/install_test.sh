#!/usr/bin/env bash
# cmake --install --strip puts the program and its documents under the
# prefix, and nothing else (the Debian package's own files stay out); the
# program is stripped and runs.
#   install_test.sh BUILD_DIR NM "FILE;FILE..." [EMULATOR...]
set -euo pipefail
build=$1 nm=$2 want=$3
shift 3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" --strip > /dev/null
files=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
want=$(tr ';' '\n' <<<"$want" | sort)
[ "$files" = "$want" ] || { printf 'installed files:\n%s\nwanted:\n%s\n' "$files" "$want"; exit 1; }
program=$prefix/$(grep -E '(^|/)adder(\.exe)?$' <<<"$files")
"$nm" "$program" 2>&1 | grep -q 'no symbols' || { echo "$program is not stripped"; exit 1; }
got=$(printf '1.5 2\n' | "$@" "$program" | tr -d '\r')
want=$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1.5\n3.5\n3.5\n3.5')
[ "$got" = "$want" ] || { printf 'installed adder printed:\n%s\n' "$got"; exit 1; }
# man finds the French page for a French user, the English one otherwise.
if grep -q share/man/fr/man1/adder.1.gz <<<"$files"; then
  if locale -a | grep -qix 'fr_FR.utf-\?8'; then
    french=(env LANG=fr_FR.UTF-8 man)
  else
    french=(env LANG=C.UTF-8 man -L fr) # the same choice, where the French locale is not installed
  fi
  MANPATH=$prefix/share/man "${french[@]}" -P cat adder 2>/dev/null | grep -qx NOM ||
    { echo "${french[*]} adder does not show the French page"; exit 1; }
  MANPATH=$prefix/share/man LANG=C.UTF-8 man -P cat adder 2>/dev/null | grep -qx NAME ||
    { echo "man adder does not show the English page"; exit 1; }
  manuals=", ${french[*]} adder shows the French page"
fi
echo "installed $(wc -l <<<"$files") files, the program stripped; it runs${manuals:-}"
