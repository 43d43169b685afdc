#!/usr/bin/env bash
# Builds the Debian package from this build (or takes the one named by HALVORN_PACKAGE),
# unpacks it into a scratch root with dpkg -x, runs the installed halvorn-cli on a copy of the
# sample game (tables and a picture) and checks that the desktop entry, icon, metadata and manual pages are in place.
# Then installs the build into a staged prefix as make install does and checks the same files
# there, with the licence's text, which the package leaves to the system.
# Usage: check_package.sh CMAKE CPACK BUILD_DIR SOURCE_DIR VERSION
# Exits 77 (skipped) without dpkg-deb or, when it has to build the package, dpkg-shlibdeps.
set -u
cmake=$1 cpack=$2 build=$3 source=$4 version=$5
examples=$source/examples

need() {
  command -v "$1" > /dev/null 2>&1 || { echo "skipped: $1 is not installed"; exit 77; }
}
fail() {
  echo "FAIL: $*"
  exit 1
}
need dpkg-deb
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

deb=${HALVORN_PACKAGE:-}
if [ -z "$deb" ]; then
  need dpkg-shlibdeps
  "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack could not build the package"; }
  deb=$(ls "$scratch"/out/halvorn_*.deb 2> /dev/null | head -n 1)
fi
[ -f "$deb" ] || fail "no package at '$deb'"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
echo "depends: $(dpkg-deb -f "$deb" Depends)"
[ -n "$(dpkg-deb -f "$deb" Depends)" ] || fail "the package names no dependencies"
# The README gives the dependencies dpkg-shlibdeps finds on Debian 12.
if grep -qx 'VERSION_ID="12"' /etc/os-release 2> /dev/null; then
  readme=$(grep '^    Depends: ' "$source/README.md" | sed 's/^    Depends: //')
  [ "$readme" = "$(dpkg-deb -f "$deb" Depends)" ] ||
    fail "the README's Depends line ('$readme') is not the package's"
fi

# The files both the package and make install put below their prefix.
check_tree() {
  local prefix=$1
  for file in bin/halvorn bin/halvorn-cli \
    share/applications/halvorn.desktop \
    share/man/man1/halvorn.1.gz share/man/man1/halvorn-cli.1.gz \
    share/icons/hicolor/scalable/apps/halvorn.svg share/doc/halvorn/copyright; do
    [ -s "$prefix/$file" ] || fail "$file is missing below $prefix"
  done
  for size in 16 22 24 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/halvorn.png" ] ||
      fail "the ${size}x${size} icon is missing below $prefix"
  done
  ls "$prefix"/share/metainfo/*.metainfo.xml > /dev/null 2>&1 || fail "no AppStream metadata"
  grep -q '^Exec=halvorn %f$' "$prefix/share/applications/halvorn.desktop" ||
    fail "the desktop entry does not start halvorn"
}

root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg -x failed"
check_tree "$root/usr"
[ -s "$root/usr/share/doc/halvorn/changelog.Debian.gz" ] || fail "no Debian changelog"
# Debian's package points to the system's copy of the licence, as the About box then does.
[ -e "$root/usr/share/doc/halvorn/LICENSE" ] && fail "the package holds a second licence text"
grep -q '/usr/share/common-licenses/GPL-3' "$root/usr/share/doc/halvorn/copyright" ||
  fail "the copyright file does not name the system's licence text"

# make install into a staged prefix: the same files, and the licence's text beside them.
staged=$scratch/staged
DESTDIR=$staged "$cmake" --install "$build" --prefix /opt/halvorn > "$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "cmake --install failed"; }
check_tree "$staged/opt/halvorn"
cmp -s "$staged/opt/halvorn/share/doc/halvorn/LICENSE" "$source/LICENSE" ||
  fail "make install does not put LICENSE in the documentation folder"
[ -e "$staged/opt/halvorn/share/doc/halvorn/changelog.Debian.gz" ] &&
  fail "make install puts the Debian changelog in place"

cli=$root/usr/bin/halvorn-cli
[ "$("$cli" --version)" = "halvorn-cli $version" ] || fail "--version printed '$("$cli" --version)'"
cp -r "$examples/sample" "$scratch/sample"
"$cli" tables "$scratch/sample/Game.map" --year 2420 > "$scratch/installed.json" ||
  fail "the installed halvorn-cli tables failed"
"$build/halvorn-cli" tables "$scratch/sample/Game.map" --year 2420 > "$scratch/built.json"
cmp -s "$scratch/installed.json" "$scratch/built.json" ||
  fail "the installed halvorn-cli prints other tables than the built one"
grep -q '"PlanetCount": [1-9]' "$scratch/installed.json" || fail "no planets in the tables"
render=(render "$scratch/sample/Game.map" --year 2420 --size 200 --out -)
"$cli" "${render[@]}" > "$scratch/installed.png" 2> "$scratch/render.err" ||
  fail "the installed halvorn-cli render failed: $(cat "$scratch/render.err")"
"$build/halvorn-cli" "${render[@]}" > "$scratch/built.png" 2> /dev/null
cmp -s "$scratch/installed.png" "$scratch/built.png" ||
  fail "the installed halvorn-cli draws another picture than the built one"
echo "installed halvorn-cli --version, tables and render work"
exit 0
