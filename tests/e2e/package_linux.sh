#!/usr/bin/env bash
# The library as others take it: installed into a fresh prefix, 座標記入
# (examples/zahyo) configured with find_package against that prefix alone,
# built and run on host files from jwc-tool input; then the same sources
# built with add_subdirectory of this tree. Env: BUILD_DIR, SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
tool="$BUILD_DIR/jwc-tool"
# The add_subdirectory build compiles the library again; kept between runs.
sub="$BUILD_DIR/e2e-subproject"

# The consumer uses the compiler and flags the library was built with (the
# sanitizer build's libraries need the sanitizer runtime at link time).
cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt"; }
consumer_args=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_COMPILER=$(cache CMAKE_CXX_COMPILER)"
  "-DCMAKE_CXX_FLAGS=$(cache CMAKE_CXX_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(cache CMAKE_EXE_LINKER_FLAGS)"
  "-DCMAKE_CXX_COMPILER_LAUNCHER=$(cache CMAKE_CXX_COMPILER_LAUNCHER)")

# --- install: the public headers, the libraries and the package files
prefix="$tmp/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$tmp/install.log" || fail "install: $(tail -3 "$tmp/install.log")"
for f in lib/cmake/kz28/kz28Config.cmake lib/cmake/kz28/kz28ConfigVersion.cmake lib/libkz28_exchange.a \
  lib/libkz28_dimension.a include/kz28/exchange/JwwGaibu.h include/kz28/common/MyFunc.h \
  include/kz28/platform/Platform.h include/kz28/dimension/Dimension.h include/kz28/dimension/DimSettings.h bin/jwc-tool; do
  [ -f "$prefix/$f" ] || fail "install: no $f"
done
find "$prefix" \( -name '*_test*' -o -name '*TestSupport*' -o -name '*.cpp' \) | grep . && fail "install: test or source files"
# Each installed header stands alone on the installed include folder.
cxx=$(cache CMAKE_CXX_COMPILER)
while read -r h; do
  echo "#include <${h#"$prefix/include/"}>" | "$cxx" -std=c++17 -fsyntax-only -Wall -Wextra -x c++ \
    -I "$prefix/include" - 2>"$tmp/hdr.err" || fail "header ${h#"$prefix/"} does not compile alone: $(head -3 "$tmp/hdr.err")"
done < <(find "$prefix/include" -name '*.h')

# One version: project(VERSION) is the package's and the programs'.
version=$(sed -n 's/^project(kz28 VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
grep -q "PACKAGE_VERSION \"$version\"" "$prefix/lib/cmake/kz28/kz28ConfigVersion.cmake" || fail "package version is not $version"
[ "$("$BUILD_DIR/kz28-cli" --version)" = "kz28-cli $version" ] || fail "kz28-cli --version"
[ "$("$tool" --version)" = "jwc-tool $version" ] || fail "jwc-tool --version"
grep -q "^## $version\$" "$SOURCE_DIR/CHANGELOG.md" || fail "CHANGELOG.md has no section $version"

# The guide's commands run the installed jwc-tool.
tool="$prefix/bin/jwc-tool"
[ "$("$tool" --version)" = "jwc-tool $version" ] || fail "installed jwc-tool --version"

# --- the consumer, against the prefix alone
app="$tmp/zahyo-build"
cmake -S "$SOURCE_DIR/examples/zahyo" -B "$app" "${consumer_args[@]}" -DCMAKE_PREFIX_PATH="$prefix" \
  >"$tmp/cfg.log" 2>&1 || fail "consumer configure: $(tail -5 "$tmp/cfg.log")"
grep -qx "kz28_DIR:PATH=$prefix/lib/cmake/kz28" "$app/CMakeCache.txt" || fail "consumer found kz28 elsewhere"
cmake --build "$app" >"$tmp/build.log" 2>&1 || fail "consumer build: $(tail -5 "$tmp/build.log")"
zahyo="$app/zahyo"

# host NAME INPUT-ARGS...: a folder with the host's file; echoes the folder
host() {
  local d="$tmp/$1"
  shift
  mkdir -p "$d"
  "$tool" input "$@" >"$d/JWC_TEMP.TXT" || fail "jwc-tool input $*"
  cp "$d/JWC_TEMP.TXT" "$d/host.txt"
  echo "$d"
}
# answer DIR ENCODING: the written commands, one a line, without CR
answer() { iconv -f "$2" -t UTF-8 "$1/JWC_TEMP.TXT" | sed 's/^\xef\xbb\xbf//' | tr -d '\r'; }
expect() {  # NAME DIR ENCODING EXPECTED
  local got
  got=$(answer "$2" "$3")
  [ "$got" = "$4" ] || fail "$1: answer differs:
$(diff <(echo "$4") <(echo "$got"))"
  [ "$(grep -c $'\r$' "$2/JWC_TEMP.TXT")" = "$(wc -l <"$2/JWC_TEMP.TXT")" ] || fail "$1: not CR LF throughout"
}
font='cn"$ＭＳ ゴシック'

# Scale 1, drawing coordinates: the label starts at point 2, X above, Y below.
d=$(host one --style 3 --lay 2 --col 5 100,50 130,70 0,0 0,0)
"$zahyo" --dir "$d" 2>"$tmp/err" || fail "scale 1: exit $? ($(cat "$tmp/err"))"
expect "scale 1" "$d" CP932 "lg0
ly2
lc5
lt1
cn3
$font
100 50 130 70
ch 130 71 1 0 \"X=100.000
ch 130 66 1 0 \"Y=50.000"
"$tool" render "$d/JWC_TEMP.TXT" --points "$d/host.txt" -o "$d/r.svg" || fail "render exited $?"
grep -q '>X=100.000</text>' "$d/r.svg" && grep -q '>Y=50.000</text>' "$d/r.svg" &&
  [ "$(grep -c 'class="line"' "$d/r.svg")" = 1 ] || fail "render: not one leader and the two texts"

# 1:50, negative coordinates, label left of the point (each line ends at
# point 2), free text style and line width, UTF-8 host file: both launchers.
d=$(host fifty --utf8 --scale 50 --free 2.5,4,0.5,3 --lgrp 3 --wid 2 -1234.5,-678.25 -3000,-500 0,0 0,0)
state="lg3
ly0
lc1
lt1
lw2
cn0 2.5 4 0.5 3
$font
-1234.5 -678.25 -3000 -500"
"$zahyo" --dir "$d" || fail "1:50 drawing: exit $?"
expect "1:50 drawing" "$d" UTF-8 "$state
ch -3825 -450 1 0 \"X=-1234.500
ch -3750 -750 1 0 \"Y=-678.250"
head -c 3 "$d/JWC_TEMP.TXT" | cmp -s - <(printf '\xef\xbb\xbf') || fail "1:50: answer not UTF-8 with BOM"
# Survey: X north = the drawing's y, Y east = its x, metres from whole mm.
cp "$d/host.txt" "$d/JWC_TEMP.TXT"
"$zahyo" --dir "$d" --survey || fail "1:50 survey: exit $?"
expect "1:50 survey" "$d" UTF-8 "$state
ch -3600 -450 1 0 \"X=-0.678
ch -3600 -750 1 0 \"Y=-1.235"

# A point not indicated: a message naming it, the host's file untouched.
for missing in 1 2; do
  d=$(host "missing$missing" 10,10 20,20 0,0 0,0)
  LC_ALL=C sed "/^hp$missing /d" "$d/host.txt" >"$d/JWC_TEMP.TXT"
  [ "$(wc -l <"$d/JWC_TEMP.TXT")" = $(($(wc -l <"$d/host.txt") - 1)) ] || fail "point $missing: fixture"
  cp "$d/JWC_TEMP.TXT" "$d/before"
  "$zahyo" --dir "$d" 2>"$tmp/err"
  rc=$?
  [ "$rc" = 1 ] && grep -q "${missing}点目" "$tmp/err" || fail "point $missing missing: exit $rc, '$(cat "$tmp/err")'"
  cmp -s "$d/JWC_TEMP.TXT" "$d/before" || fail "point $missing missing: the file was written"
done
"$zahyo" --dir "$tmp/no-such-folder" 2>"$tmp/err"
[ $? = 1 ] && grep -q 'JWC_TEMP.TXT を読めません' "$tmp/err" || fail "no host file: '$(cat "$tmp/err")'"
"$zahyo" --bogus 2>/dev/null
[ $? = 64 ] || fail "usage error not 64"

# The launchers: code page 932, CR LF, two points, the survey one passes --survey.
for bat in zahyo zahyo-sokuryo; do
  f="$app/$bat.bat"
  text=$(iconv -f CP932 -t UTF-8 "$f") || fail "$bat.bat is not code page 932"
  [ "$(grep -c $'\r$' "$f")" = "$(wc -l <"$f")" ] || fail "$bat.bat: not CR LF throughout"
  for directive in 'REM #jww' 'REM #cd' 'REM #1 ' 'REM #2- ' 'REM #e'; do
    grep -q "^$directive" <<<"$text" || fail "$bat.bat lacks $directive"
  done
  grep -q '^REM #3' <<<"$text" && fail "$bat.bat asks for a third point"
done
head -1 "$app/zahyo-sokuryo.bat" | iconv -f CP932 -t UTF-8 | grep -q '^REM 座標記入（測量）' || fail "survey memo"
grep -q 'zahyo.exe" --survey' "$app/zahyo-sokuryo.bat" || fail "survey launcher does not pass --survey"

# 現在レイヤへ (examples/relayer, docs/library.md's re-sending snippets): every
# selected entity back on the current layer group 6 and layer 5, polylines
# whole, a cross at point 1 added from code.
rel="$tmp/relayer-build"
cmake -S "$SOURCE_DIR/examples/relayer" -B "$rel" "${consumer_args[@]}" -DCMAKE_PREFIX_PATH="$prefix" \
  >"$tmp/rcfg.log" 2>&1 && cmake --build "$rel" >"$tmp/rbuild.log" 2>&1 || fail "relayer build: $(tail -5 "$tmp/rbuild.log")"
d="$tmp/relayer"
mkdir -p "$d"
"$tool" generate --entities 20 --polylines 2 --seed 3 --sendable >"$d/JWC_TEMP.TXT"
"$rel/relayer" --dir "$d" >"$tmp/rout" || fail "relayer: exit $?"
grep -qx 'kind 1: [0-9]*' "$tmp/rout" || fail "relayer: no line count: $(cat "$tmp/rout")"
ans=$(answer "$d" CP932)
[ "$(grep -E '^(lg|ly)' <<<"$ans" | sort -u | tr '\n' ' ')" = "lg6 ly5 " ] ||
  fail "relayer: not all on lg6/ly5: $(grep -E '^(lg|ly)' <<<"$ans" | sort -u | tr '\n' ' ')"
[ "$(grep -cx pl <<<"$ans")" = 2 ] && [ "$(grep -cx '#' <<<"$ans")" = 2 ] || fail "relayer: polylines not whole"
grep -qx -- '-64.461 200.205 -60.461 200.205' <<<"$ans" || fail "relayer: no cross at point 1"
# A NUL cut the selection short: relayer leaves the file alone and says where.
"$tool" generate --entities 20 --seed 3 >"$d/JWC_TEMP.TXT"
printf '\0lc9\r\n' >>"$d/JWC_TEMP.TXT"
cp "$d/JWC_TEMP.TXT" "$tmp/cut.host"
at=$(($(wc -c <"$d/JWC_TEMP.TXT") - 6))
"$rel/relayer" --dir "$d" >/dev/null 2>"$tmp/rerr"
rc=$?
[ "$rc" = 65 ] || fail "relayer cut: exit $rc, want 65"
cmp -s "$d/JWC_TEMP.TXT" "$tmp/cut.host" || fail "relayer cut: file changed"
grep -qF "byte offset $at (0x$(printf %x "$at")); 6 bytes not read" "$tmp/rerr" || fail "relayer cut: '$(cat "$tmp/rerr")'"
# relayer_refuses NAME EXIT MESSAGE: on $d/JWC_TEMP.TXT, which stays as it was
relayer_refuses() {
  cp "$d/JWC_TEMP.TXT" "$tmp/rhost"
  "$rel/relayer" --dir "$d" >/dev/null 2>"$tmp/rerr"
  local rc=$?
  [ "$rc" = "$2" ] && grep -qF -- "$3" "$tmp/rerr" || fail "relayer $1: exit $rc, '$(cat "$tmp/rerr")'"
  cmp -s "$d/JWC_TEMP.TXT" "$tmp/rhost" || fail "relayer $1: file changed"
}
# Its own answer is no request; a block would be erased and never come back.
"$tool" generate --entities 20 --seed 3 --sendable >"$d/JWC_TEMP.TXT"
"$rel/relayer" --dir "$d" >/dev/null || fail "relayer: exit $?"
relayer_refuses "own answer" 1 "no request of the host's"
"$tool" input --entity '0 0 10 0' --entity 'BL 10 10 "door' 1,1 0,0 0,0 0,0 >"$d/JWC_TEMP.TXT"
relayer_refuses block 1 'block insertion'
# Cut inside its last record: no line break after it.
"$tool" generate --entities 20 --seed 3 --sendable | head -c -3 >"$d/JWC_TEMP.TXT"
relayer_refuses "cut last record" 65 "relayer: line $(($(wc -l <"$d/JWC_TEMP.TXT") + 1)): changed: the last record has no line break"
# shellcheck source=tests/e2e/lossy_cases.bash
. "$SOURCE_DIR/tests/e2e/lossy_cases.bash"
for c in "${LOSSY_CASES[@]}"; do
  lossy_case "$c"
  "$tool" input "${CASE_RECORDS[@]}" 1,1 0,0 0,0 0,0 >"$d/JWC_TEMP.TXT"
  read -r kind a b <<<"$CASE_WHERE"
  if [ "$kind" = L ]; then
    relayer_refuses "$CASE_NAME" 65 "relayer: line $a: "
  elif [ "$b" = 8 ]; then
    relayer_refuses "$CASE_NAME" 1 'block insertion'
  else
    relayer_refuses "$CASE_NAME" 65 "relayer: entity $a (kind $b, "
  fi
done
# Out of memory with 10^6 selected lines: 70, no core, the file as it was.
if ! grep -q -- '-fsanitize=address' "$BUILD_DIR/CMakeCache.txt"; then
  { "$tool" input 1,1 0,0 0,0 0,0 && yes $'0 0 1 1\r' | head -n 1000000; } >"$d/JWC_TEMP.TXT"
  rm -f "$d"/core*
  cp "$d/JWC_TEMP.TXT" "$tmp/rhost"
  (cd "$d" && ulimit -c 0 && ulimit -v 120000 && exec "$rel/relayer" --dir "$d") >/dev/null 2>"$tmp/rerr"
  rc=$?
  [ "$rc" = 70 ] && grep -q 'out of memory' "$tmp/rerr" || fail "relayer out of memory: exit $rc ($(head -c 300 "$tmp/rerr"))"
  cmp -s "$d/JWC_TEMP.TXT" "$tmp/rhost" || fail "relayer out of memory: file changed"
  [ "$(ls "$d")" = JWC_TEMP.TXT ] || fail "relayer out of memory: left $(ls "$d")"
fi

# The README's consumer CMakeLists.txt, word for word, with nothing else set.
mine="$tmp/my-tool"
mkdir -p "$mine"
awk '/^```cmake$/ { on = 1; next } /^```$/ { on = 0 } on' "$SOURCE_DIR/README.md" >"$mine/CMakeLists.txt"
printf '%s\n' '#include <kz28/exchange/JwwGaibu.h>' \
  'int main() { kz28::TJGdata JG; JG.S_Init(); JG.S_Line(0, 0, 1, 0); return JG.t_MemN == 1 ? 0 : 1; }' >"$mine/main.cpp"
cmake -S "$mine" -B "$mine/build" "${consumer_args[@]}" -DCMAKE_PREFIX_PATH="$prefix" >"$tmp/mine.log" 2>&1 &&
  cmake --build "$mine/build" >>"$tmp/mine.log" 2>&1 || fail "README consumer: $(tail -5 "$tmp/mine.log")"
[ -x "$mine/build/my-tool" ] && { "$mine/build/my-tool" || fail "README consumer: exit $?"; }

# The package refuses a compiler whose long double is not the x87 format.
if cmake -S "$SOURCE_DIR/examples/zahyo" -B "$tmp/ld64" "${consumer_args[@]}" -DCMAKE_PREFIX_PATH="$prefix" \
  "-DCMAKE_CXX_FLAGS=-mlong-double-64" >"$tmp/ld64.log" 2>&1; then
  fail "consumer with a 64-bit long double configured"
else
  grep -q 'x87' "$tmp/ld64.log" || fail "no reason given for the refused compiler: $(tail -5 "$tmp/ld64.log")"
fi

# --- add_subdirectory of the source tree: no tests, only what is linked
mkdir -p "$sub/src"
cat >"$sub/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(subproject LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
add_subdirectory("$SOURCE_DIR" kz28 EXCLUDE_FROM_ALL)
set(z "$SOURCE_DIR/examples/zahyo")
add_executable(zahyo \${z}/main.cpp \${z}/CoordinateLabel.cpp \${z}/Report.cpp)
target_link_libraries(zahyo PRIVATE kz28::exchange)
CMAKE
cmake -S "$sub/src" -B "$sub/build" "${consumer_args[@]}" >"$tmp/sub.log" 2>&1 || fail "subproject configure: $(tail -5 "$tmp/sub.log")"
cmake --build "$sub/build" >"$tmp/subb.log" 2>&1 || fail "subproject build: $(tail -5 "$tmp/subb.log")"
ninja -C "$sub/build" -t targets all | grep -q '_test\|gtest' && fail "subproject: test targets were made"
[ -e "$sub/build/kz28/kz28-cli" ] && fail "subproject: kz28-cli built although nothing needs it"
d=$(host sub --style 3 --lay 2 --col 5 100,50 130,70 0,0 0,0)
cp "$tmp/one/JWC_TEMP.TXT" "$tmp/one.answer"
"$sub/build/zahyo" --dir "$d" || fail "subproject zahyo: exit $?"
cmp -s "$d/JWC_TEMP.TXT" "$tmp/one.answer" || fail "subproject zahyo answers otherwise than the installed one"

e2e_end "package e2e: all passed"
