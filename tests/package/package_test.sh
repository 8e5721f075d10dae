#!/usr/bin/env bash
# The packages, one check each:
#   deb      cpack -G DEB makes a package with the right metadata that installs
#            /usr/bin/adder, its compressed man pages and the Debian documents;
#   lintian  lintian finds nothing in it;
#   rpm      cpack -G RPM (for the build machine's own architecture) makes one
#            with the program, the man pages, the README and the licence
#            marked as such, under /usr or the packaging prefix given;
#   rpmlint  rpmlint finds nothing in it;
#   tgz      cpack -G TGZ makes a release tarball with the program, the man
#            pages, the README and the licence.
# Unpacked, each program runs.
# CONFIG is the configuration packaged, as ctest -C gives it (empty for a
# single-config build of no type); FILEs the files installed, relative to
# the prefix, DOCDIR and DATADIR the install folders of the documents and
# of read-only data (GNUInstallDirs').
#   package_test.sh BUILD_DIR config=CONFIG ARCHITECTURE static-pie|static|dynamic "FILE..."
#                   docdir=DOCDIR datadir=DATADIR CHECK [EMULATOR...]
set -euo pipefail
build=$1 config=${2#config=} arch=$3 linking=$4 installed=$5 docdir=${6#docdir=} datadir=${7#datadir=} check=$8
shift 8
program=${installed%% *} # the first of the files
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Makes the package with the given generator and cpack arguments; prints its
# path.
pack() {
  rm -rf "$work/out"
  cpack -G "$1" ${config:+-C "$config"} -B "$work/out" --config "$build/CPackConfig.cmake" "${@:3}" \
    > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
  ls "$work"/out/*."$2"
}
# The installed files under PREFIX, less those named after it.
under() {
  local prefix=$1 file
  shift
  for file in $installed; do
    [[ " $* " == *" ${file##*/} "* ]] || echo "$prefix$file"
  done
}
runs() {
  local got want
  got=$(printf '1e16 1 -1e16' | "${@:2}" "$1") || { echo "$1 ended with status $?"; exit 1; }
  want=$(printf 'saisissez entre 0 et 4 nombres a additionner\n0\n1e+016\n1e+016\n1\n1')
  [ "$got" = "$want" ] || { printf '%s printed:\n%s\n' "$1" "$got"; exit 1; }
}

case $check in
deb)
  deb=$(pack DEB deb)
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = adder ] || { echo "Package: $(field Package)"; exit 1; }
  [ "$(field Architecture)" = "$arch" ] || { echo "Architecture: $(field Architecture)"; exit 1; }
  { [ -n "$(field Version)" ] && [ -n "$(field Description)" ]; } || { echo "no Version or Description"; exit 1; }
  field Maintainer | grep -q '<.*@.*>' || { echo "Maintainer: $(field Maintainer)"; exit 1; }
  if [ "$linking" != dynamic ]; then
    [ -z "$(field Depends)" ] || { echo "a static adder depends on: $(field Depends)"; exit 1; }
    field Built-Using | grep -Eq '^[a-z0-9.+-]+ \(= [^)]+\)(, [a-z0-9.+-]+ \(= [^)]+\))+$' ||
      { echo "Built-Using: $(field Built-Using)"; exit 1; }
  else
    field Depends | grep -q libc6 || { echo "Depends: $(field Depends)"; exit 1; }
  fi
  files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
  # The Debian documents in place of LICENSE.
  want=$({ under ./usr/ LICENSE; printf "./usr/$docdir/%s\n" changelog.gz copyright; } | sort)
  if [ "$linking" != dynamic ]; then
    want=$(printf '%s\n' "$want" "./usr/$datadir/lintian/overrides/adder" | sort)
  fi
  [ "$files" = "$want" ] || { printf 'package files:\n%s\n' "$files"; exit 1; }
  dpkg-deb -x "$deb" "$work/root"
  runs "$work/root/usr/$program" "$@"
  echo "$(basename "$deb"): $(field Architecture), Built-Using '$(field Built-Using)', $(wc -l <<<"$files") files, runs"
  ;;
lintian)
  deb=$(pack DEB deb)
  lintian --fail-on error,warning "$deb" || { echo "lintian rejects $(basename "$deb")"; exit 1; }
  echo "$(basename "$deb"): lintian-clean"
  ;;
rpm)
  package=$(pack RPM rpm)
  query() { rpm -qp --qf "$1" "$package"; }
  version=$(query '%{VERSION}')
  [ "$(basename "$package")" = "adder-$version-1.$(uname -m).rpm" ] || { echo "RPM named $(basename "$package")"; exit 1; }
  [ "$(query '%{LICENSE}')" = MIT ] || { echo "RPM License: $(query '%{LICENSE}')"; exit 1; }
  [ "$(query '%{URL}')" = "(none)" ] || { echo "RPM URL without a project home page: $(query '%{URL}')"; exit 1; }
  { [ -n "$(query '%{SUMMARY}')" ] && [ -n "$(query '%{DESCRIPTION}')" ]; } ||
    { echo "no RPM summary or description"; exit 1; }
  [ -n "$(rpm -qp --changelog "$package")" ] || { echo "no RPM changelog"; exit 1; }
  files=$(rpm -qpl "$package" | sort)
  # The package owns its documents' folder, and those above it that the
  # system's filesystem package does not own (all but /usr/share/doc,
  # /usr/share and /usr).
  owned() {
    local folder=/usr/$docdir
    while [[ ! $folder =~ ^/usr(/share(/doc)?)?$ ]]; do
      echo "$folder"
      folder=${folder%/*}
    done
  }
  want=$({ under /usr/; owned; } | sort)
  [ "$files" = "$want" ] || { printf 'RPM files:\n%s\n' "$files"; exit 1; }
  [ "$(rpm -qpL "$package")" = "/usr/$docdir/LICENSE" ] || { echo "RPM %license: $(rpm -qpL "$package")"; exit 1; }
  mkdir "$work/root"
  rpm2cpio "$package" | (cd "$work/root" && cpio -idm --quiet)
  runs "$work/root/usr/$program" "$@"
  # Another packaging prefix moves the licence that the file list marks.
  package=$(pack RPM rpm -D CPACK_PACKAGING_INSTALL_PREFIX=/opt/adder)
  [ "$(rpm -qpL "$package")" = "/opt/adder/$docdir/LICENSE" ] ||
    { echo "RPM %license under /opt/adder: $(rpm -qpL "$package")"; exit 1; }
  echo "$(basename "$package"): $(wc -l <<<"$files") entries, the licence marked (under /usr or /opt/adder), runs"
  ;;
rpmlint)
  package=$(pack RPM rpm)
  # rpmlint takes one filter file: the static link's filter joins the others.
  cat "$source/packaging/adder.rpmlintrc" > "$work/rpmlintrc"
  if [ "$linking" != dynamic ]; then
    cat "$source/packaging/static.rpmlintrc" >> "$work/rpmlintrc"
  fi
  { lint=$(rpmlint -r "$work/rpmlintrc" "$package" 2>&1) && grep -q ' 0 errors, 0 warnings' <<<"$lint"; } ||
    { printf 'rpmlint:\n%s\n' "$lint"; exit 1; }
  echo "$(basename "$package"): rpmlint-clean"
  ;;
tgz)
  tarball=$(pack TGZ tar.gz)
  top=$(basename "$tarball" .tar.gz)
  files=$(tar -tzf "$tarball" | grep -v '/$' | sort)
  want=$(under "$top/" | sort)
  [ "$files" = "$want" ] || { printf 'tarball files:\n%s\n' "$files"; exit 1; }
  tar -xzf "$tarball" -C "$work"
  runs "$work/$top/$program" "$@"
  echo "$(basename "$tarball"): $(wc -l <<<"$files") files, runs"
  ;;
*)
  echo "unknown check: $check"
  exit 1
  ;;
esac
