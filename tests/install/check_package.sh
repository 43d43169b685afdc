#!/usr/bin/env bash
# Builds the Debian package from this build (or takes the one named by HALVORN_PACKAGE),
# unpacks it into a scratch root with dpkg -x, runs the installed halvorn-cli on a copy of the
# sample game (tables and a picture) and checks that the desktop entry, icon, metadata and manual pages are in place.
# Usage: check_package.sh CPACK BUILD_DIR EXAMPLES_DIR VERSION
# Exits 77 (skipped) without dpkg-deb or, when it has to build the package, dpkg-shlibdeps.
set -u
cpack=$1 build=$2 examples=$3 version=$4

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

root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg -x failed"
for file in bin/halvorn bin/halvorn-cli \
  share/applications/halvorn.desktop \
  share/man/man1/halvorn.1.gz share/man/man1/halvorn-cli.1.gz \
  share/icons/hicolor/scalable/apps/halvorn.svg \
  share/doc/halvorn/copyright share/doc/halvorn/changelog.Debian.gz; do
  [ -s "$root/usr/$file" ] || fail "/usr/$file is missing"
done
for size in 16 22 24 32 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/halvorn.png" ] ||
    fail "the ${size}x${size} icon is missing"
done
ls "$root"/usr/share/metainfo/*.metainfo.xml > /dev/null 2>&1 || fail "no AppStream metadata"
grep -q '^Exec=halvorn$' "$root/usr/share/applications/halvorn.desktop" ||
  fail "the desktop entry does not start halvorn"

cli=$root/usr/bin/halvorn-cli
[ "$("$cli" --version)" = "halvorn-cli $version" ] || fail "--version printed '$("$cli" --version)'"
cp -r "$examples/sample" "$scratch/sample"
"$cli" tables "$scratch/sample/Game.map" --year 2420 > "$scratch/installed.json" ||
  fail "the installed halvorn-cli tables failed"
"$build/halvorn-cli" tables "$scratch/sample/Game.map" --year 2420 > "$scratch/built.json"
cmp -s "$scratch/installed.json" "$scratch/built.json" ||
  fail "the installed halvorn-cli prints other tables than the built one"
grep -q '"PlanetCount": [1-9]' "$scratch/installed.json" || fail "no planets in the tables"
# render loads the picture module from the package's own folder, found from the program's place.
render=(render "$scratch/sample/Game.map" --year 2420 --size 200 --out -)
"$cli" "${render[@]}" > "$scratch/installed.png" 2> "$scratch/render.err" ||
  fail "the installed halvorn-cli render failed: $(cat "$scratch/render.err")"
"$build/halvorn-cli" "${render[@]}" > "$scratch/built.png" 2> /dev/null
cmp -s "$scratch/installed.png" "$scratch/built.png" ||
  fail "the installed halvorn-cli draws another picture than the built one"
echo "installed halvorn-cli --version, tables and render work"
exit 0
