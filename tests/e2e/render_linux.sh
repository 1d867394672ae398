#!/usr/bin/env bash
# The host's side without Jw_cad, end to end: jwc-tool input writes what the
# host writes, kz28-cli answers it, jwc-tool render draws the answer. One run
# per README picture, then the usage and file errors of input and render.
# Env: BUILD_DIR, SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
tool="$BUILD_DIR/jwc-tool"
cli="$BUILD_DIR/kz28-cli"
# shellcheck source=/dev/null
. "$SOURCE_DIR/scripts/pictures.bash"

count() { grep -c -- "$1" "$2" || true; }
# attr FILE CLASS NAME: the attribute NAME of the first element of class CLASS
attr() { grep -m1 -- "class=\"$2\"" "$1" | sed -n "s/.* $3=\"\([^\"]*\)\".*/\1/p"; }

# name: value text, line paths (extension lines, dimension line, leader,
# underline, terminal lines and lengthenings), markers
declare -A value=([horizontal]=100 [oblique]="5,000mm" [outside]=4 [markers]=80)
declare -A lines=([horizontal]=9 [oblique]=9 [outside]=11 [markers]=5)
declare -A marks=([horizontal]="" [oblique]="" [outside]="" [markers]="m7 m6")

for name in "${PICTURES[@]}"; do
  d="$tmp/$name"
  picture_make "$name" "$d" "$tool" "$cli" || fail "$name: $PICTURE_ERROR"
  if [ "$SAME" = 1 ]; then
    cmp -s "$d/host.txt" "$SOURCE_DIR/examples/$EXAMPLE/JWC_TEMP.TXT" || fail "$name: input differs from the example"
  fi
  cmp -s "$d/JWC_TEMP.TXT" "$d/host.txt" && fail "$name: the tool left the exchange file unanswered"
  svg="$d/picture.svg"
  [ -s "$svg" ] || { fail "$name: no SVG"; continue; }
  tail -1 "$svg" | grep -q '</svg>' || fail "$name: SVG not closed"
  grep -q ">${value[$name]}</text>" "$svg" || fail "$name: no value text ${value[$name]}"
  [ "$(count 'class="text"' "$svg")" = 1 ] || fail "$name: not one value text"
  [ "$(count 'class="line"' "$svg")" = "${lines[$name]}" ] ||
    fail "$name: $(count 'class="line"' "$svg") lines, want ${lines[$name]}"
  [ "$(count 'class="ipoint"' "$svg")" = 4 ] || fail "$name: the four indicated points are not marked"
  for m in ${marks[$name]}; do grep -q "class=\"mark $m\"" "$svg" || fail "$name: no marker $m"; done
  # The value's baseline starts at indicated point 4.
  p4=$(grep 'class="ipoint"' "$svg" | sed -n '4s/.* cx="\([^"]*\)" cy="\([^"]*\)".*/\1 \2/p')
  [ "$(attr "$svg" text x) $(attr "$svg" text y)" = "$p4" ] || fail "$name: value not at point 4 ($p4)"
done

# The oblique case reads upwards along its dimension line: rotated, upright.
[ "$(attr "$tmp/oblique/picture.svg" text transform | cut -d' ' -f1)" = "rotate(-53.1301" ] ||
  fail "oblique: value not along the dimension line"

# input: UTF-8 with BOM on request, CR LF line ends, the records a tool needs.
"$tool" input --utf8 --free 2,3,0.5,4 --lgrp A --wid 5 1,2 3,4 -5,6 7,8 >"$tmp/u.txt" 2>/dev/null
[ $? = 64 ] || fail "input --lgrp A accepted"
"$tool" input --utf8 --free 2,3,0.5,4 --lgrp 10 --wid 5 1,2 3,4 -5,6 7,8 >"$tmp/u.txt" || fail "input --utf8 exited $?"
[ "$(head -c 3 "$tmp/u.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "input --utf8 without BOM"
[ "$(grep -c $'\r$' "$tmp/u.txt")" = "$(wc -l <"$tmp/u.txt")" ] || fail "input: a line without CR LF"
for want in lgA lw5 'cn0 2 3 0.5 4' 'hp3 -5 6' 'hp4 7 8'; do
  grep -q "^$want"$'\r$' "$tmp/u.txt" || fail "input: no record '$want'"
done
for args in "" "1,2 3,4 5,6" "1,2 3,4 5,6 7,8 9,10" "--style 11 1,2 3,4 5,6 7,8" "--free 1,2,3 1,2 3,4 5,6 7,8" \
  "--free 1,2,3,4.5 1,2 3,4 5,6 7,8" "--scale 0 1,2 3,4 5,6 7,8" "--bogus 1,2 3,4 5,6 7,8" "1,x 3,4 5,6 7,8" \
  "--scale 16=2 1,2 3,4 5,6 7,8" "--scale 1=0 1,2 3,4 5,6 7,8" "--scale 1= 1,2 3,4 5,6 7,8"; do
  # shellcheck disable=SC2086
  "$tool" input $args >/dev/null 2>"$tmp/err"
  rc=$?
  [ "$rc" = 64 ] || fail "input '$args' exited $rc, want 64"
  [ -s "$tmp/err" ] || fail "input '$args' printed no usage"
done

# A control character in the font name would add a record of its own (CR LF)
# or reach whoever reads the file.
for font in $'A\r\nhp1 999 999' $'A\tB' $'\e[31m' $'A\x7f'; do
  "$tool" input --font "$font" 1,2 3,4 5,6 7,8 >"$tmp/f.txt" 2>/dev/null
  rc=$?
  [ "$rc" = 64 ] && [ ! -s "$tmp/f.txt" ] || fail "input --font $(printf %q "$font") exited $rc, want 64 and nothing"
done
"$tool" input --font 'ＭＳ 明朝' 1,2 3,4 5,6 7,8 | iconv -f CP932 -t UTF-8 | grep -q '^cn"\$ＭＳ 明朝'$'\r$' ||
  fail "input --font with a blank"

# --help: the usage on stdout, exit 0; with anything after it a usage error.
help=$("$tool" --help 2>"$tmp/err")
[ $? = 0 ] && grep -q '^usage:' <<<"$help" && [ ! -s "$tmp/err" ] || fail "--help: not the usage on stdout with 0"
"$tool" --help extra >/dev/null 2>&1
[ $? = 64 ] || fail "--help extra: want 64"
# COMMAND --help: the command's help on stdout, exit 0; with more, the command's usage error.
for cmd in input generate reemit render; do
  help=$("$tool" "$cmd" --help 2>"$tmp/err")
  [ $? = 0 ] && grep -q "^usage: jwc-tool $cmd " <<<"$help" && grep -q '^Exit codes:' <<<"$help" && [ ! -s "$tmp/err" ] ||
    fail "$cmd --help: not its help on stdout with 0"
  "$tool" "$cmd" --help extra >/dev/null 2>"$tmp/err"
  [ $? = 64 ] && [ -s "$tmp/err" ] || fail "$cmd --help extra: want 64 and a usage message"
done
"$tool" bogus --help >/dev/null 2>&1
[ $? = 64 ] || fail "bogus --help: want 64"
# One layer group's scale beside all sixteen.
"$tool" input --scale 50 --scale 1=100 --scale 15=0.5 1,2 3,4 5,6 7,8 | grep -q $'^hs 50 100 50 50 50 50 50 50 50 50 50 50 50 50 50 0.5\r$' ||
  fail "input --scale G=S"

# render: usage 64, unreadable files 66, nothing written.
for args in "" "a b" "--scale -1 a" "a --points"; do
  # shellcheck disable=SC2086
  "$tool" render $args -o "$tmp/o.svg" >/dev/null 2>&1
  rc=$?
  [ "$rc" = 64 ] || fail "render '$args' exited $rc, want 64"
done
"$tool" render "$tmp/missing.txt" -o "$tmp/o.svg" 2>/dev/null
[ $? = 66 ] || fail "render of a missing file: want 66"
"$tool" render "$tmp/horizontal/JWC_TEMP.TXT" --points "$tmp" -o "$tmp/o.svg" 2>/dev/null
[ $? = 66 ] || fail "render with a folder as --points: want 66"
[ ! -e "$tmp/o.svg" ] || fail "a failed render wrote a file"
# Without -o the picture goes to stdout, the same bytes.
"$tool" render "$tmp/horizontal/JWC_TEMP.TXT" --points "$tmp/horizontal/host.txt" >"$tmp/stdout.svg"
head -1 "$tmp/stdout.svg" | grep -q '^<?xml' || fail "render to stdout"
cmp -s "$tmp/stdout.svg" "$tmp/horizontal/picture.svg" || fail "render -o and stdout differ"

# A host file of one point (the others given as -): one ring, point 1's.
"$tool" input --entity '0 0 10 0' 5,5 - - - >"$tmp/one-point.txt" || fail "input with - points: exit $?"
[ "$(grep -c '^hp' "$tmp/one-point.txt")" = 1 ] || fail "input -: not one hp record"
"$tool" render "$tmp/one-point.txt" --points "$tmp/one-point.txt" -o "$tmp/one-point.svg" || fail "render one point"
[ "$(count 'class="ipoint"' "$tmp/one-point.svg")" = 1 ] || fail "render --points: not the one point the file holds"
grep -A2 'class="ipoint"' "$tmp/one-point.svg" | grep -q '>1<' || fail "render --points: the ring is not point 1's"

e2e_end "render_linux: ok"
