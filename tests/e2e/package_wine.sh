#!/usr/bin/env bash
# The Windows side of the package: the cross build installed into a fresh
# prefix, 座標記入 cross-built against it with the toolchain file it installed, run
# under Wine directly and through its launcher, and its message box when a
# point is missing; 通り芯 through its launcher. Env: BUILD_DIR (Windows build), LINUX_BUILD_DIR,
# SOURCE_DIR, KZ28_WINEPREFIX.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
: "${LINUX_BUILD_DIR:?}"
# shellcheck source=/dev/null
. "$SOURCE_DIR/scripts/wine-env.bash"
wine_prefix_init
tool="$LINUX_BUILD_DIR/jwc-tool"
finish() {
  "$WINESERVER" -k 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$tmp"
}
trap finish EXIT

prefix="$tmp/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$tmp/install.log" || fail "install: $(tail -3 "$tmp/install.log")"
[ -f "$prefix/lib/libkz28_exchange.a" ] && [ -f "$prefix/lib/cmake/kz28/kz28Config.cmake" ] || fail "install: files missing"

# kz28.exe's version resource carries project(VERSION).
version=$(sed -n 's/^project(kz28 VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
[ "$(strings -el "$BUILD_DIR/kz28.exe" | grep -cx "$version.0")" -ge 2 ] || fail "kz28.exe: no FileVersion/ProductVersion $version.0"

# The package carries jwc-tool and the toolchain file it was built with; the
# consumer takes that one. It keeps package search inside the target's root:
# the package is named by its folder.
[ -f "$prefix/bin/jwc-tool.exe" ] || fail "install: no bin/jwc-tool.exe"
toolchain="$prefix/lib/cmake/kz28/$(basename "$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")")"
[ -f "$toolchain" ] || fail "install: no toolchain file"
app="$tmp/zahyo-build"
launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
cmake -S "$SOURCE_DIR/examples/zahyo" -B "$app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -Dkz28_DIR="$prefix/lib/cmake/kz28" >"$tmp/cfg.log" 2>&1 || fail "consumer configure: $(tail -5 "$tmp/cfg.log")"
cmake --build "$app" >"$tmp/build.log" 2>&1 || fail "consumer build: $(tail -5 "$tmp/build.log")"
[ -f "$app/zahyo.exe" ] || { fail "no zahyo.exe"; exit 1; }

# host NAME INPUT-ARGS...: a folder holding zahyo.exe, its launchers and the host's file
host() {
  local d="$tmp/$1"
  shift
  mkdir -p "$d"
  cp "$app/zahyo.exe" "$app/zahyo.bat" "$app/zahyo-sokuryo.bat" "$d/"
  "$tool" input "$@" >"$d/JWC_TEMP.TXT" || fail "jwc-tool input $*"
  cp "$d/JWC_TEMP.TXT" "$d/host.txt"
  echo "$d"
}
answer() { iconv -f "$2" -t UTF-8 "$1/JWC_TEMP.TXT" | sed 's/^\xef\xbb\xbf//' | tr -d '\r'; }
font='cn"$ＭＳ ゴシック'

# The same answers as the Linux build: 1:50, negative, left of the point.
d=$(host fifty --utf8 --scale 50 --free 2.5,4,0.5,3 --lgrp 3 --wid 2 -1234.5,-678.25 -3000,-500 0,0 0,0)
"$WINE" "$d/zahyo.exe" --dir "$(winepath_w "$d")" >/dev/null 2>&1 || fail "drawing: exit $?"
want="lg3
ly0
lc1
lt1
lw2
cn0 2.5 4 0.5 3
$font
-1234.5 -678.25 -3000 -500
ch -3825 -450 1 0 \"X=-1234.500
ch -3750 -750 1 0 \"Y=-678.250"
[ "$(answer "$d" UTF-8)" = "$want" ] || fail "drawing: $(diff <(echo "$want") <(answer "$d" UTF-8))"

# Through the survey launcher from another working folder, as Jw_cad runs it:
# the program in the batch file's folder answers the file there.
d=$(host survey --style 3 1234.5,2000.0004 1300,2100 0,0 0,0)
(cd "$tmp" && timeout 120 "$WINE" cmd /c "$(winepath_w "$d/zahyo-sokuryo.bat")") >/dev/null 2>&1 ||
  fail "launcher: exit $?"
answer "$d" CP932 | grep -qxF 'ch 1300 2101 1 0 "X=2.000' && answer "$d" CP932 | grep -qxF 'ch 1300 2096 1 0 "Y=1.235' ||
  fail "launcher: answer $(answer "$d" CP932 | tail -2)"

# 通り芯 cross-built the same way, run through its launcher: the answer of
# the Linux build (circles 10 mm across at 1:100, a value per bay).
tori="$tmp/torishin-build"
cmake -S "$SOURCE_DIR/examples/torishin" -B "$tori" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -Dkz28_DIR="$prefix/lib/cmake/kz28" >"$tmp/tcfg.log" 2>&1 && cmake --build "$tori" >"$tmp/tbuild.log" 2>&1 ||
  fail "torishin build: $(tail -5 "$tmp/tbuild.log" "$tmp/tcfg.log")"
d="$tmp/torishin"
mkdir -p "$d"
cp "$tori/torishin.exe" "$tori/torishin.bat" "$d/"
"$tool" input --scale 100 1000,2000 - - - >"$d/JWC_TEMP.TXT"
(cd "$tmp" && timeout 120 "$WINE" cmd /c "$(winepath_w "$d/torishin.bat")") >/dev/null 2>&1 || fail "torishin: exit $?"
[ "$(answer "$d" CP932 | grep -c '^ci .* 500$')" = 4 ] && answer "$d" CP932 | grep -qxF 'cs 15000 1300 1 0 "4500' ||
  fail "torishin: answer $(answer "$d" CP932 | tr '\n' '|')"

# No second point: a message box (the console closes with the batch file),
# the host's file untouched until and after OK.
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w 2>/dev/null || true
xvfb_start
d=$(host missing 10,10 20,20 0,0 0,0)
LC_ALL=C sed '/^hp2 /d' "$d/host.txt" >"$d/JWC_TEMP.TXT"
cp "$d/JWC_TEMP.TXT" "$d/before"
(cd "$tmp" && exec timeout 120 "$WINE" "$d/zahyo.exe" --dir "$(winepath_w "$d")") >/dev/null 2>&1 &
pid=$!
box=""
for _ in $(seq 600); do
  box=$(xdotool search --onlyvisible --name '^座標記入$' 2>/dev/null | head -1)
  [ -n "$box" ] && break
  sleep 0.1
done
if [ -n "$box" ]; then
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))"
  xdotool key --delay 80 Return
  wait "$pid"
  rc=$?
  [ "$rc" = 1 ] || fail "missing point: exit $rc"
else
  fail "missing point: no message box"
  kill "$pid" 2>/dev/null
fi
cmp -s "$d/JWC_TEMP.TXT" "$d/before" || fail "missing point: the file was written"

e2e_end "package wine e2e: all passed"
