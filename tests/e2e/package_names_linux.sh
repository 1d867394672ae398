#!/usr/bin/env bash
# One name per zip: the package step names the zip for the machine its
# kz28.exe is built for, read from the exe itself. kz28-<version>.zip holds
# only a 32-bit x86 exe (what ships), kz28-<version>-x64.zip only an x86-64
# one, and anything else makes no zip. Runs cmake/Package.cmake on stand-in
# exes (a PE header and nothing else), so no Windows build is needed.
# Env: SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
: "${SOURCE_DIR:?}"
version=$(sed -n 's/^project(kz28 VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
printf 'REM kz28\r\n' >"$tmp/kz28.bat"
printf 'REM kz28\r\nREM #hr\r\n' >"$tmp/kz28r.bat"

# stand_in FILE MACHINE: "MZ", the PE header's place (0x40) at offset 60,
# then "PE\0\0" and the machine as two bytes (little-endian, in \x form).
stand_in() {
  {
    printf 'MZ'
    head -c 58 /dev/zero
    printf '\x40\x00\x00\x00PE\x00\x00%b' "$2"
    head -c 64 /dev/zero
  } >"$1"
}

# package NAME MACHINE: the package step's output folder for a stand-in exe
# of that machine, or for a text file when MACHINE is empty.
package() {
  mkdir -p "$tmp/$1"
  if [ -n "$2" ]; then stand_in "$tmp/$1/kz28.exe" "$2"; else echo 'not a program' >"$tmp/$1/kz28.exe"; fi
  SOURCE_DATE_EPOCH=1700000000 cmake -DVERSION="$version" -DSOURCE_DIR="$SOURCE_DIR" -DOUT_DIR="$tmp/$1" \
    -DEXE="$tmp/$1/kz28.exe" -DBAT="$tmp/kz28.bat" -DBAT_REPEAT="$tmp/kz28r.bat" -DREADME_IN="$SOURCE_DIR/dist/readme.txt.in" \
    -P "$SOURCE_DIR/cmake/Package.cmake" >"$tmp/$1.log" 2>&1
}
zips() { (cd "$tmp/$1" && for f in *.zip*; do [ -e "$f" ] && printf '%s ' "$f"; done); }

package i686 '\x4c\x01' || fail "32-bit: package failed: $(cat "$tmp/i686.log")"
[ "$(zips i686)" = "kz28-$version.zip kz28-$version.zip.sha256 " ] || fail "32-bit: made $(zips i686)"
[ "$(cut -d' ' -f3 "$tmp/i686/kz28-$version.zip.sha256" 2>/dev/null)" = "kz28-$version.zip" ] ||
  fail "32-bit: the .sha256 names another file"

package x64 '\x64\x86' || fail "x86-64: package failed: $(cat "$tmp/x64.log")"
[ "$(zips x64)" = "kz28-$version-x64.zip kz28-$version-x64.zip.sha256 " ] || fail "x86-64: made $(zips x64)"
(cd "$tmp/x64" && sha256sum --quiet -c "kz28-$version-x64.zip.sha256") || fail "x86-64: the .sha256 does not check"
[ "$(unzip -Z1 "$tmp/x64/kz28-$version-x64.zip" | tr '\n' ' ')" = "kz28/kz28.exe kz28/kz28.bat kz28/kz28r.bat kz28/readme.txt " ] ||
  fail "x86-64: zip entries $(unzip -Z1 "$tmp/x64/kz28-$version-x64.zip" | tr '\n' ' ')"

# Neither: an ARM64 exe, a file that is no program.
for bad in arm64:'\x64\xaa' text:; do
  name=${bad%%:*}
  package "$name" "${bad#*:}" && fail "$name: packaged"
  [ -z "$(zips "$name")" ] || fail "$name: made $(zips "$name")"
done

e2e_end "package names e2e: all passed"
