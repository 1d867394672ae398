#!/usr/bin/env bash
# 範囲枠 (examples/waku), the guide's selection tool, as a library user
# builds it: against the installed package alone. A selection handed over by
# the installed jwc-tool input, in both encodings; the answer keeps every
# selected entity, adds the frame and its size, and renders; every refusal
# leaves the host's file as it was. Env: BUILD_DIR, SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt"; }

prefix="$tmp/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$tmp/install.log" || fail "install: $(tail -3 "$tmp/install.log")"
tool="$prefix/bin/jwc-tool"
app="$tmp/waku-build"
cmake -S "$SOURCE_DIR/examples/waku" -B "$app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_COMPILER=$(cache CMAKE_CXX_COMPILER)" "-DCMAKE_CXX_FLAGS=$(cache CMAKE_CXX_FLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(cache CMAKE_EXE_LINKER_FLAGS)" \
  "-DCMAKE_CXX_COMPILER_LAUNCHER=$(cache CMAKE_CXX_COMPILER_LAUNCHER)" -DCMAKE_PREFIX_PATH="$prefix" \
  >"$tmp/cfg.log" 2>&1 && cmake --build "$app" >"$tmp/build.log" 2>&1 || {
  echo "FAIL: waku build: $(tail -5 "$tmp/build.log" "$tmp/cfg.log")"
  exit 1
}
waku="$app/waku"

# The selection: its own layer, two lines, a circle, a text, a point and a
# dimension (three records, one entity), in code page 932 as the host writes.
selection='lg0
ly1
lc2
0 0 100 0
100 0 100 50
ci 50 25 10
ch 10 60 1 0 "寸法
pt 0 -20
msg
0 -10 100 -10
cs 50 -9 1 0 "100'
printf '%s\r\n' "$selection" | iconv -f UTF-8 -t CP932 >"$tmp/selection.txt"
entities() { grep -v -E '^(lg|ly|lc|msg)' <<<"$selection"; }
answer() { iconv -f "$2" -t UTF-8 "$1/JWC_TEMP.TXT" | sed 's/^\xef\xbb\xbf//' | tr -d '\r'; }

# At 1:2 the text's style 5 (5 mm, spacing 0.5) runs 2 × 5.5 × 2 = 22 mm
# and stands 10 mm: the extent is x 0 … 100, y -20 … 70.
for enc in CP932 UTF-8; do
  d="$tmp/$enc"
  mkdir -p "$d"
  opts=(--scale 2 --lay 3 --col 5)
  [ $enc = UTF-8 ] && opts+=(--utf8)
  "$tool" input "${opts[@]}" --entities "$tmp/selection.txt" 50,120 0,0 0,0 0,0 >"$d/JWC_TEMP.TXT" ||
    fail "$enc: jwc-tool input"
  cp "$d/JWC_TEMP.TXT" "$d/host.txt"
  "$waku" --dir "$d" 2>"$tmp/err" || fail "$enc: exit $? ($(cat "$tmp/err"))"
  ans=$(answer "$d" $enc)
  while IFS= read -r record; do
    grep -qxF -- "$record" <<<"$ans" || fail "$enc: selected entity lost: $record"
  done < <(entities)
  grep -qx ly1 <<<"$ans" || fail "$enc: the selection left its layer"
  for frame in '-2 -22 102 -22' '102 -22 102 72' '102 72 -2 72' '-2 72 -2 -22'; do
    grep -qxF -- "$frame" <<<"$ans" || fail "$enc: no frame side $frame"
  done
  grep -qxF 'ch 50 120 1 0 "100.00 × 90.00' <<<"$ans" || fail "$enc: no size at point 1"
  [ "$(grep -E '^(lg|ly)' <<<"$ans" | tail -1)" = ly3 ] || fail "$enc: the host's current layer is not restored"
  "$tool" render "$d/JWC_TEMP.TXT" --points "$d/host.txt" -o "$d/answer.svg" || fail "$enc: render exited $?"
  [ "$(grep -c 'class="line"' "$d/answer.svg")" = 6 ] && grep -q '>寸法</text>' "$d/answer.svg" &&
    grep -q '>100.00 × 90.00</text>' "$d/answer.svg" || fail "$enc: render: not the lines, the text and the size"

  # Run again on the same folder: the answer is not a request.
  cp "$d/JWC_TEMP.TXT" "$d/answer"
  "$waku" --dir "$d/" 2>"$tmp/err"
  [ $? = 1 ] && cmp -s "$d/JWC_TEMP.TXT" "$d/answer" || fail "$enc: a second run changed its own answer"
  grep -q '回答済み' "$tmp/err" || fail "$enc: second run: '$(cat "$tmp/err")'"
done

# An ellipse of radius 10, flattened to 0.5 and turned 45°, reaches
# sqrt(10² cos² 45° + 5² sin² 45°) = 7.9057 from its centre in x and in y;
# at 1:1 the frame stands 1 mm outside that, to the last digit, which
# points sampled along the curve would miss.
mkdir -p "$tmp/ellipse"
"$tool" input --entity 'ci 0 0 10 0 0 0.5 45' 50,120 0,0 0,0 0,0 >"$tmp/ellipse/JWC_TEMP.TXT"
"$waku" --dir "$tmp/ellipse" 2>"$tmp/err" || fail "ellipse: exit $? ($(cat "$tmp/err"))"
python3 - "$tmp/ellipse/JWC_TEMP.TXT" <<'EOF' || fail "ellipse: the frame is not the ellipse's extent"
import math, sys
e = math.sqrt(50 + 12.5) + 1
sides = [list(map(float, l.split())) for l in open(sys.argv[1], encoding="cp932").read().splitlines()
         if len(l.split()) == 4 and all(c in "0123456789.-e " for c in l)]
xs = [v for s in sides for v in s[0::2]]
ys = [v for s in sides for v in s[1::2]]
ok = len(sides) == 4 and all(abs(a - b) < 1e-9 for a, b in
                             [(max(xs), e), (min(xs), -e), (max(ys), e), (min(ys), -e)])
sys.exit(0 if ok else 1)
EOF
iconv -f CP932 -t UTF-8 "$tmp/ellipse/JWC_TEMP.TXT" | grep -qF '"15.81 × 15.81' || fail "ellipse: size"

# Polylines go back whole, after the rest; the frame is sent with the rest.
mkdir -p "$tmp/poly"
"$tool" input --entity pl --entity '0 0 10 0' --entity '10 0 10 10' --entity '#' --entity 'ci 5 5 1' \
  50,120 0,0 0,0 0,0 >"$tmp/poly/JWC_TEMP.TXT"
"$waku" --dir "$tmp/poly" 2>"$tmp/err" || fail "polyline: exit $? ($(cat "$tmp/err"))"
ans=$(answer "$tmp/poly" CP932)
grep -A3 -x pl <<<"$ans" | tr '\n' '|' | grep -qF 'pl|0 0 10 0|10 0 10 10|#|' || fail "polyline not kept whole: $ans"

# Refusals: the host's file stays as it was, so the host draws and erases nothing.
refuse() {  # NAME EXIT MESSAGE: runs waku on $tmp/NAME/JWC_TEMP.TXT
  local d="$tmp/$1"
  cp "$d/JWC_TEMP.TXT" "$d/before"
  "$waku" --dir "$d" 2>"$tmp/err"
  local rc=$?
  [ $rc = "$2" ] && grep -qF -- "$3" "$tmp/err" || fail "$1: exit $rc, '$(cat "$tmp/err")'"
  cmp -s "$d/JWC_TEMP.TXT" "$d/before" || fail "$1: the file was written"
}
mkdir -p "$tmp/empty" "$tmp/block" "$tmp/cut" "$tmp/nopoint" "$tmp/huge"
"$tool" input 50,120 0,0 0,0 0,0 >"$tmp/empty/JWC_TEMP.TXT"
refuse empty 1 '選択されていません'
"$tool" input --entity '0 0 10 0' --entity 'BL 5 5 "部品' 50,120 0,0 0,0 0,0 >"$tmp/block/JWC_TEMP.TXT"
refuse block 1 'ブロック'
{ "$tool" input --entity '0 0 10 0' 50,120 0,0 0,0 0,0 && printf '\0%s\r\n' '1 1 2 2'; } >"$tmp/cut/JWC_TEMP.TXT"
refuse cut 65 "$(($(wc -c <"$tmp/cut/JWC_TEMP.TXT") - 10)) バイト目の NUL で途中で切れています"
# Cut inside its last record: no line break after it, as the host never writes.
mkdir -p "$tmp/cutlast"
"$tool" input --entity '0 0 10 0' --entity '0 0 100 125' 50,120 0,0 0,0 0,0 | head -c -3 >"$tmp/cutlast/JWC_TEMP.TXT"
refuse cutlast 65 "$(($(wc -l <"$tmp/cutlast/JWC_TEMP.TXT") + 1)) 行目：最後の行に改行がなく"
# Point 2 without point 1: the size has no place.
"$tool" input --entity '0 0 10 0' 50,120 7,7 0,0 0,0 | LC_ALL=C sed '/^hp1 /d' >"$tmp/nopoint/JWC_TEMP.TXT"
refuse nopoint 1 '1点目'
# An extent that overflows: no frame of 0.00 × 0.00.
"$tool" input --entity '-1e308 0 1e308 0' --entity '0 -1e308 0 1e308' 50,120 0,0 0,0 0,0 >"$tmp/huge/JWC_TEMP.TXT"
refuse huge 65 '大きすぎて'
# Whatever the writer's rules would leave out or change: refused, the entity named.
# shellcheck source=tests/e2e/lossy_cases.bash
. "$SOURCE_DIR/tests/e2e/lossy_cases.bash"
for c in "${LOSSY_CASES[@]}"; do
  lossy_case "$c"
  mkdir -p "$tmp/lossy"
  "$tool" input "${CASE_RECORDS[@]}" 50,120 0,0 0,0 0,0 >"$tmp/lossy/JWC_TEMP.TXT"
  read -r kind a b <<<"$CASE_WHERE"
  if [ "$kind" = L ]; then
    refuse lossy 65 "JWC_TEMP.TXT の $a 行目"
  elif [ "$b" = 8 ]; then
    refuse lossy 1 'ブロック'
  else
    refuse lossy 65 "（選択の $((a + 1)) 番目の"
  fi
done
# Out of memory with 10^6 selected lines: 70, a message, no core, the file as it was.
mkdir -p "$tmp/oom"
{ "$tool" input 50,120 0,0 0,0 0,0 && yes $'0 0 1 1\r' | head -n 1000000; } >"$tmp/oom/JWC_TEMP.TXT"
cp "$tmp/oom/JWC_TEMP.TXT" "$tmp/oom.host"
if grep -q -- '-fsanitize=address' "$BUILD_DIR/CMakeCache.txt"; then
  echo "skip: out of memory under ASan"
else
  (cd "$tmp/oom" && ulimit -c 0 && ulimit -v 120000 && exec "$waku" --dir "$tmp/oom") 2>"$tmp/err"
  rc=$?
  [ $rc = 70 ] && grep -q 'メモリが足りない' "$tmp/err" || fail "out of memory: exit $rc, '$(head -c 300 "$tmp/err")'"
  cmp -s "$tmp/oom/JWC_TEMP.TXT" "$tmp/oom.host" || fail "out of memory: the file changed"
  [ "$(ls "$tmp/oom")" = JWC_TEMP.TXT ] || fail "out of memory: left $(ls "$tmp/oom")"
fi
"$waku" --dir "$tmp/no-such-folder" 2>/dev/null
[ $? = 1 ] || fail "no host file: not 1"
"$waku" --bogus 2>/dev/null
[ $? = 64 ] || fail "usage error not 64"

# The launcher: code page 932, CR LF, a range over every layer group, one point.
f="$app/waku.bat"
text=$(iconv -f CP932 -t UTF-8 "$f") || fail "waku.bat is not code page 932"
[ "$(grep -c $'\r$' "$f")" = "$(wc -l <"$f")" ] || fail "waku.bat: not CR LF throughout"
for directive in 'REM #jww' 'REM #cd' 'REM #h1' 'REM #hc ' 'REM #g1' 'REM #1 ' 'REM #e'; do
  grep -q "^$directive" <<<"$text" || fail "waku.bat lacks $directive"
done

e2e_end "waku e2e: all passed"
