#!/usr/bin/env bash
# The packages: made once, then checked one by one.
#   package_test.sh pack BUILD_DIR config=CONFIG OUT_DIR static-pie|static|dynamic FORMAT...
# makes in OUT_DIR/FORMAT each package that this machine has the tools for
# (cpack -G FORMAT: TGZ, ZIP, DEB, RPM), and in OUT_DIR/RPM-opt the RPM
# under the packaging prefix /opt/adder; CONFIG is the configuration
# packaged, as ctest -C gives it (empty for a single-config build of no
# type). Then each check:
#   package_test.sh check OUT_DIR arch=ARCHITECTURE static-pie|static|dynamic "FILE..."
#                   docdir=DOCDIR datadir=DATADIR CHECK [EMULATOR...]
#   deb      a package with the right metadata that installs /usr/bin/adder,
#            its compressed man pages and the Debian documents;
#   lintian  lintian finds nothing in it;
#   rpm      an RPM (of the build machine's own architecture) with the
#            program, the man pages, the README and the licence marked as
#            such, under /usr, and under /opt/adder;
#   rpmlint  rpmlint finds nothing in it;
#   tgz      a release tarball with the program, the man pages, the README
#            and the licence;
#   zip      the Windows release: a folder with adder.exe, the README and
#            the licence, whose program ends its lines as Windows text does.
# Unpacked, each program runs and prints the sums. FILEs are the files
# installed, relative to the prefix, DOCDIR and DATADIR the install folders
# of the documents and of read-only data (GNUInstallDirs'); ARCHITECTURE
# is Debian's name for the target's (none for WebAssembly).
set -euo pipefail
# shellcheck disable=SC1091 # checked on its own
source "$(dirname "$0")/../common/sums.sh"

if [ "$1" = pack ]; then
  build=$2 config=${3#config=} out=$4 linking=$5
  shift 5
  rm -rf "$out"
  # pack FORMAT NAME [CPACK_ARG...]: cpack -G FORMAT into OUT_DIR/NAME.
  pack() {
    cpack -G "$1" ${config:+-C "$config"} -B "$out/$2" --config "$build/CPackConfig.cmake" "${@:3}" \
      > "$out/$2.log" 2>&1 || { cat "$out/$2.log"; echo "cpack -G $1 failed"; exit 1; }
    echo "made $(cd "$out/$2" && ls -- *.*)"
  }
  mkdir -p "$out"
  for format in "$@"; do
    if [ "$format" = RPM ] && ! command -v rpmbuild > /dev/null; then
      echo "no RPM: rpmbuild is missing"
    elif [ "$format" = DEB ] && [ "$linking" = dynamic ] &&
      ! { command -v dpkg-shlibdeps && command -v file; } > /dev/null; then
      echo "no Debian package: dpkg-shlibdeps or file is missing, which read a dynamic adder's dependencies"
    else
      pack "$format" "$format"
    fi
  done
  if [ -d "$out/RPM" ]; then
    pack RPM RPM-opt -D CPACK_PACKAGING_INSTALL_PREFIX=/opt/adder
  fi
  exit 0
fi

out=$2 arch=${3#arch=} linking=$4 installed=$5 docdir=${6#docdir=} datadir=${7#datadir=} check=$8
shift 8
program=${installed%% *} # the first of the files
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package that the test packages made in OUT_DIR/NAME.
made() {
  local package
  package=$(ls "$out/$1"/*."$2" 2> /dev/null) || { echo "no package in $out/$1: the test packages made none"; exit 1; }
  echo "$package"
}
# The installed files under PREFIX, less those named after it.
under() {
  local prefix=$1 file
  shift
  for file in $installed; do
    [[ " $* " == *" ${file##*/} "* ]] || echo "$prefix$file"
  done
}

case $check in
deb)
  deb=$(made DEB deb)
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
  # The Debian documents in place of LICENSE, where Debian's policy puts them.
  want=$({ under ./usr/ LICENSE; printf "./usr/$datadir/doc/adder/%s\n" changelog.gz copyright; } | sort)
  if [ "$linking" != dynamic ]; then
    want=$(printf '%s\n' "$want" "./usr/$datadir/lintian/overrides/adder" | sort)
  fi
  [ "$files" = "$want" ] || { printf 'package files:\n%s\n' "$files"; exit 1; }
  dpkg-deb -x "$deb" "$work/root"
  prints_the_sums "$work/root/usr/$program" "$@"
  echo "$(basename "$deb"): $(field Architecture), Built-Using '$(field Built-Using)', $(wc -l <<<"$files") files, runs"
  ;;
lintian)
  deb=$(made DEB deb)
  lintian --fail-on error,warning "$deb" || { echo "lintian rejects $(basename "$deb")"; exit 1; }
  echo "$(basename "$deb"): lintian-clean"
  ;;
rpm)
  package=$(made RPM rpm)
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
  prints_the_sums "$work/root/usr/$program"
  # Another packaging prefix moves the licence that the file list marks.
  package=$(made RPM-opt rpm)
  [ "$(rpm -qpL "$package")" = "/opt/adder/$docdir/LICENSE" ] ||
    { echo "RPM %license under /opt/adder: $(rpm -qpL "$package")"; exit 1; }
  echo "$(basename "$package"): $(wc -l <<<"$files") entries, the licence marked (under /usr or /opt/adder), runs"
  ;;
rpmlint)
  package=$(made RPM rpm)
  # rpmlint takes one filter file: the static link's filter joins the others.
  cat "$source/packaging/adder.rpmlintrc" > "$work/rpmlintrc"
  if [ "$linking" != dynamic ]; then
    cat "$source/packaging/static.rpmlintrc" >> "$work/rpmlintrc"
  fi
  { lint=$(rpmlint -r "$work/rpmlintrc" "$package" 2>&1) && grep -q ' 0 errors, 0 warnings' <<<"$lint"; } ||
    { printf 'rpmlint:\n%s\n' "$lint"; exit 1; }
  echo "$(basename "$package"): rpmlint-clean"
  ;;
tgz | zip)
  archive=$(made "${check^^}" "${check/tgz/tar.gz}")
  top=$(basename "$archive" ".${check/tgz/tar.gz}")
  (cd "$work" && cmake -E tar xf "$archive")
  files=$(cd "$work" && find "$top" -type f | sort)
  want=$(under "$top/" | sort)
  [ "$files" = "$want" ] || { printf '%s files:\n%s\n' "$check" "$files"; exit 1; }
  if [ "$check" = zip ]; then
    prints_the_sums --windows "$work/$top/$program" "$@"
  else
    prints_the_sums "$work/$top/$program" "$@"
  fi
  echo "$(basename "$archive"): $(wc -l <<<"$files") files, runs"
  ;;
*)
  echo "unknown check: $check"
  exit 1
  ;;
esac
