#!/usr/bin/env bash
# What a Jw_cad user downloads, read without running it: kz28-<version>.zip
# with its SHA-256, the three files in their order, a 32-bit kz28.exe that is
# the one the Wine tests run, without debug sections, importing nothing that
# Windows 7 SP1 lacks, and the same version in the zip's name, the readme and
# the exe's properties. Env: BUILD_DIR (the windows preset's build, package
# made), SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
: "${BUILD_DIR:?}" "${SOURCE_DIR:?}"
objdump=i686-w64-mingw32-objdump

version=$(sed -n 's/^project(kz28 VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
zip="$BUILD_DIR/kz28-$version.zip"
[ -f "$zip" ] || { fail "no $zip"; e2e_end; exit 1; }
(cd "$BUILD_DIR" && sha256sum --quiet -c "kz28-$version.zip.sha256") || fail "the zip does not match its .sha256"

[ "$(unzip -Z1 "$zip" | tr '\n' ' ')" = "kz28/kz28.exe kz28/kz28.bat kz28/readme.txt " ] ||
  fail "zip entries: $(unzip -Z1 "$zip" | tr '\n' ' ')"
unzip -q "$zip" -d "$tmp/x" || fail "unzip"
exe="$tmp/x/kz28/kz28.exe"
cmp -s "$exe" "$BUILD_DIR/kz28.exe" || fail "the zip's kz28.exe is not the build's (which the tests run)"

# 32-bit, so that it starts on 32-bit Windows too.
file -b "$exe" | grep -q '^PE32 executable (GUI) Intel 80386' || fail "kz28.exe: $(file -b "$exe")"

# No debug information inside; it stays beside the build's exe.
sections=$("$objdump" -h "$exe" | awk '$1 ~ /^[0-9]+$/ { print $2 }')
grep -E '^\.z?debug' <<<"$sections" && fail "kz28.exe carries debug sections"
grep -qx '.gnu_debuglink' <<<"$sections" || fail "kz28.exe names no debug file"
"$objdump" -h "$BUILD_DIR/kz28.exe.debug" | grep -q ' \.debug_info ' || fail "kz28.exe.debug holds no debug information"

# imports EXE: "DLL FUNCTION" lines, the DLL in upper case.
imports() {
  "$objdump" -p "$1" | awk '/^[A-Z]/ { dll = "" } /^\tDLL Name:/ { dll = toupper($3); next }
    dll != "" && /^\t[0-9a-f]+\t/ { print dll, $3 }' | sort -u
}
allowed="$SOURCE_DIR/tests/e2e/windows7-imports.txt"
# check_imports EXE: the imports missing from the list, one a line.
check_imports() { comm -23 <(imports "$1") <(grep -v '^#' "$allowed" | sort -u); }

# The check itself: a program importing GetSystemTimePreciseAsFileTime
# (Windows 8) must be caught.
printf '%s\n' '#include <windows.h>' \
  'int main() { FILETIME t; GetSystemTimePreciseAsFileTime(&t); return (int)t.dwLowDateTime; }' >"$tmp/w8.c"
if i686-w64-mingw32-gcc-posix -D_WIN32_WINNT=0x0602 -o "$tmp/w8.exe" "$tmp/w8.c" 2>"$tmp/w8.err"; then
  check_imports "$tmp/w8.exe" | grep -qx "KERNEL32.DLL GetSystemTimePreciseAsFileTime" ||
    fail "the import check misses a Windows 8 function: '$(check_imports "$tmp/w8.exe" | tr '\n' ' ')'"
else
  fail "could not build the Windows 8 probe: $(head -3 "$tmp/w8.err")"
fi

for f in "$tmp"/x/kz28/*.exe; do
  n=$(imports "$f" | wc -l)
  [ "$n" -gt 0 ] || fail "${f##*/}: no imports read"
  bad=$(check_imports "$f")
  [ -z "$bad" ] || fail "${f##*/} imports what is not known to be in Windows 7 SP1 (see $allowed):
$bad"
  echo "${f##*/}: $n imports from $(imports "$f" | cut -d' ' -f1 | sort -u | tr '\n' ' ')all in Windows 7 SP1"
done

# The same version everywhere: the zip's name (above), the readme's version
# line with the commit's date, the exe's version resource.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$SOURCE_DIR" log -1 --format=%ct)}
date=$(date -u -d "@$epoch" +%Y-%m-%d)
readme=$(iconv -f CP932 -t UTF-8 "$tmp/x/kz28/readme.txt") || fail "readme.txt is not code page 932"
grep -qxF "  バージョン $version（$date）" <<<"$(tr -d '\r' <<<"$readme")" ||
  fail "readme.txt has no line with version $version and date $date: $(sed -n 2p <<<"$readme")"
[ "$(grep -c $'\r$' "$tmp/x/kz28/readme.txt")" = "$(wc -l <"$tmp/x/kz28/readme.txt")" ] || fail "readme.txt: not CR LF throughout"
[ "$(strings -el "$exe" | grep -cx "$version.0")" -ge 2 ] || fail "kz28.exe: no FileVersion/ProductVersion $version.0"

# The zip's entries: the commit's time, fixed modes, no owner or extra times.
# Info-ZIP keeps even seconds, rounding up.
want=$(LC_ALL=C date -u -d "@$(((epoch + 1) / 2 * 2))" '+%Y %b %-d %H:%M:%S')  # unzip writes the day unpadded
[ "$(LC_ALL=C unzip -Zv "$zip" | grep -c "(DOS date/time): *$want\$")" = 3 ] ||
  fail "zip entries not at the commit's time $want: $(LC_ALL=C unzip -Zv "$zip" | grep 'DOS date' | tr -s ' ')"
[ "$(unzip -Zl "$zip" | grep -c '^-rw-r--r-- ')" = 3 ] || fail "zip entries not mode 644: $(unzip -Zl "$zip")"
unzip -Zv "$zip" | grep -q 'extra field:  *[1-9]' && fail "zip entries carry extra fields"

e2e_end "package windows: all passed"
