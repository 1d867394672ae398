#!/usr/bin/env bash
# kz28-cli end to end: each exit code, --show, and what each run leaves in
# the folder. Env: BUILD_DIR, SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
cli="$BUILD_DIR/kz28-cli"
examples="$SOURCE_DIR/examples"

# fresh NAME EXAMPLE: a folder holding a copy of an example
fresh() { rm -rf "${tmp:?}/$1"; mkdir -p "$tmp/$1"; [ -n "${2:-}" ] && cp "$examples/$2"/* "$tmp/$1/"; echo "$tmp/$1"; }
# run DIR ARGS...: sets rc, out, err
run() { "$cli" --dir "$@" >"$tmp/out" 2>"$tmp/err"; rc=$?; out=$(cat "$tmp/out"); err=$(cat "$tmp/err"); }
same_files() {  # DIR EXAMPLE: both files as the example has them
  cmp -s "$1/JWC_TEMP.TXT" "$examples/$2/JWC_TEMP.TXT" || fail "$3: exchange file changed"
  cmp -s "$1/mr64.dat" "$examples/$2/mr64.dat" || fail "$3: settings file changed"
}

# --- exit 0: examples/horizontal, answered in code page 932
d=$(fresh ok horizontal)
run "$d" --ok
[ "$rc" = 0 ] || fail "ok: exit $rc ($err)"
[ -z "$err" ] || fail "ok: stderr not empty: $err"
answer=$(iconv -f CP932 -t UTF-8 "$d/JWC_TEMP.TXT" | tr -d '\r')
for want in 'cn"$ＭＳ ゴシック' 'cs 120 40 10 0 "100' '50 20 119.5 39.5' '119.5 39.5 125 39.5' \
  '100 20 97.1022225211328 19.2235428646924'; do
  grep -qxF -- "$want" <<<"$answer" || fail "ok: answer lacks '$want'"
done
[ "$(grep -c $'\r$' "$d/JWC_TEMP.TXT")" = "$(wc -l <"$d/JWC_TEMP.TXT")" ] || fail "ok: not CR LF throughout"
[ "$(wc -l <"$d/mr64.dat")" = 32 ] || fail "ok: settings file is not 32 lines"

# --verbose echoes the progress texts; the default is --ok
d=$(fresh verbose short)
run "$d" --verbose
[ "$rc" = 0 ] && [ "$err" = $'処理中です\nファイル生成中です' ] || fail "verbose: exit $rc, stderr '$err'"

# --- exit 2: a failed check, then the window closes without confirmation
d=$(fresh check horizontal)
run "$d" --set Edit7=1000.001 --set Edit9=-1
[ "$rc" = 2 ] || fail "check: exit $rc"
[ "$err" = $'矢印の長さを入力して下さい\nfocus: Edit7' ] || fail "check: stderr '$err'"
same_files "$d" horizontal check
d=$(fresh check2 horizontal)
run "$d" --set Edit5=-1
[ "$err" = $'計測点と寸法補助線の距離\u3000を入力して下さい\nfocus: Edit5' ] || fail "check2: stderr '$err'"

# --- exit 3: zero length refused; the exchange file stays, the settings are stored
d=$(fresh zero horizontal)
printf 'hp1 0 0\r\nhp2 0 0\r\nhp3 0 20\r\nhp4 10 10\r\n' >"$d/JWC_TEMP.TXT"
cp "$d/JWC_TEMP.TXT" "$tmp/zero.host"
run "$d" --set RadioGroup1=1
[ "$rc" = 3 ] || fail "zero: exit $rc"
[ "$err" = '寸法が「0」になりますので作図出来ません' ] || fail "zero: stderr '$err'"
cmp -s "$d/JWC_TEMP.TXT" "$tmp/zero.host" || fail "zero: exchange file changed"
[ "$(sed -n 17p "$d/mr64.dat" | tr -d '\r')" = 1 ] || fail "zero: settings not stored"

# --- a NUL that cuts the points off: the cut named with the file and its
# offset instead of "no points", exit 66, nothing written
d=$(fresh cut horizontal)
host="$examples/horizontal/JWC_TEMP.TXT"
at=$(($(grep -bo 'hzs 420 297' "$host" | cut -d: -f1) + 11))
{ head -c "$at" "$host"; printf '\0'; tail -c +$((at + 1)) "$host"; } >"$d/JWC_TEMP.TXT"
cp "$d/JWC_TEMP.TXT" "$tmp/cut.host"
left=$(($(wc -c <"$d/JWC_TEMP.TXT") - at))
says="$d/JWC_TEMP.TXT はオフセット $at（16進 $(printf %X "$at")）の NUL 文字で途切れていて、残り $left バイトを読み込めませんでした。"
run "$d" --ok
[ "$rc" = 66 ] || fail "cut: exit $rc, want 66"
[ "$(sed -n 1p "$tmp/err")" = "$says" ] || fail "cut: stderr '$err'"
cmp -s "$d/JWC_TEMP.TXT" "$tmp/cut.host" || fail "cut: exchange file changed"
cmp -s "$d/mr64.dat" "$examples/horizontal/mr64.dat" || fail "cut: settings file changed"
# A cut after the points: drawn as usual, the cut told in a warning
d=$(fresh cut-after horizontal)
at=$(wc -c <"$d/JWC_TEMP.TXT")
printf '\0lc9\r\n' >>"$d/JWC_TEMP.TXT"
run "$d" --ok
[ "$rc" = 0 ] || fail "cut after: exit $rc ($err)"
[ "$err" = "kz28-cli: warning: $d/JWC_TEMP.TXT はオフセット $at（16進 $(printf %X "$at")）の NUL 文字で途切れていて、残り 6 バイトを読み込めませんでした。" ] ||
  fail "cut after: stderr '$err'"
grep -q '^cs 120 40 10 0 "100' "$d/JWC_TEMP.TXT" || fail "cut after: no answer"

# --- exit 64: usage; no file touched, none created
for args in "--set Nope=1" "--set CheckBox1=2" "--set ComboBox1=x" "--set ComboBox1=" "--set Edit1" \
  "--bogus" "--ok --cancel" "--set" "--help --bogus" "--bogus --help" "--version --set Nope=1" \
  "--set CheckBox5=x" "--preview" "--ok --preview p.svg"; do
  d=$(fresh usage horizontal)
  # shellcheck disable=SC2086
  run "$d" $args
  [ "$rc" = 64 ] || fail "usage '$args': exit $rc"
  grep -q '^usage: kz28-cli' <<<"$err" || fail "usage '$args': no usage text"
  same_files "$d" horizontal "usage '$args'"
done
d=$(fresh usage-empty)
run "$d" --set Edit1=$'1\n2'
[ "$rc" = 64 ] && [ -z "$(ls "$d")" ] || fail "usage line break: exit $rc, files: $(ls "$d")"
run "$tmp/no-such-folder" --show
[ "$rc" = 64 ] || fail "missing folder: exit $rc"
# Control characters and DEL would reach the drawing, the settings file and
# the terminal raw.
for c in $'\x01' $'\t' $'\e' $'\x1f' $'\x7f' $'\r'; do
  d=$(fresh usage-control horizontal)
  run "$d" --set "Edit2=a${c}[31mb" --show
  [ "$rc" = 64 ] && [ -z "$out" ] || fail "usage control $(printf %q "$c"): exit $rc, stdout '$out'"
  same_files "$d" horizontal "usage control $(printf %q "$c")"
done
run "$tmp" --help --show
[ "$rc" = 0 ] && grep -q '^usage: kz28-cli' <<<"$out" && [ -z "$err" ] || fail "help: exit $rc, stderr '$err'"

# --- cancel and close: both files as they were
for b in --cancel --close; do
  d=$(fresh "b$b" oblique)
  run "$d" --set ComboBox1=3 "$b"
  [ "$rc" = 0 ] && [ -z "$out$err" ] || fail "$b: exit $rc, output '$out$err'"
  same_files "$d" oblique "$b"
done

# --- --show: controls in tab order after the --set values, then the style list
d=$(fresh show horizontal)
run "$d" --set Edit2=' 接頭 ' --set RadioGroup2=7 --set ComboBox4=9 --set CheckBox3=1 --set CheckBox5=0 --show
expected='Fmx=50
Fmy=50
ComboBox1=0
ComboBox2=0
ComboBox3=0
Edit1=1
Edit2= 接頭 
Edit3=
Edit4=0.5
ComboBox4=-1
Edit7=3
Edit8=15
CheckBox1=0
CheckBox2=0
ComboBox5=2
RadioGroup1=0
RadioGroup2=1
CheckBox3=1
CheckBox4=0
Edit5=2
Edit6=2
Edit9=2
CheckBox5=0
ComboBox3.item0=現在の文字種(No3)
ComboBox3.item1=No1: W2 H2 D0
ComboBox3.item2=No2: W2.5 H2.5 D0
ComboBox3.item3=No3: W3 H3 D0
ComboBox3.item4=No4: W4 H4 D0.5
ComboBox3.item5=No5: W5 H5 D0.5
ComboBox3.item6=No6: W6 H6 D0.5
ComboBox3.item7=No7: W7 H7 D0.5
ComboBox3.item8=No8: W8 H8 D0.5
ComboBox3.item9=No9: W9 H9 D0.5
ComboBox3.item10=No10: W10 H10 D0.5'
[ "$rc" = 0 ] && [ "$out" = "$expected" ] || fail "show: exit $rc, got:
$(diff <(echo "$expected") <(echo "$out"))"
same_files "$d" horizontal show

# Without any file: the initial values, the initial styles, no file created
d=$(fresh show-empty)
run "$d" --show
grep -qxF 'ComboBox3=-1' <<<"$out" && grep -qxF 'ComboBox3.item0=現在の文字種(No1)' <<<"$out" &&
  grep -qxF 'ComboBox3.item10=No10: W3 H3 D0' <<<"$out" || fail "show-empty: $out"
[ -z "$(ls "$d")" ] || fail "show-empty: created $(ls "$d")"

# --- DIR defaults to the folder of kz28-cli itself
d=$(fresh self short)
cp "$cli" "$d/"
(cd "$tmp" && "$d/kz28-cli" --ok) || fail "self: exit $?"
grep -q '^cs 8 14 10 0 "4' "$d/JWC_TEMP.TXT" || fail "self: no answer in the program's folder"

# A refused argument's control characters reach the terminal escaped, never
# raw: no colour, no retitled window.
for arg in $'Edit2=\e[31mRED' $'Edit\e]0;x\a=1' $'--bogus\e[2J'; do
  err=$("$cli" --dir "$SOURCE_DIR/examples/horizontal" --set "$arg" --show 2>&1 >/dev/null)
  [ $? = 64 ] || fail "--set $(printf %q "$arg"): not refused with 64"
  grep -q $'[\x01-\x09\x0b-\x1f\x7f]' <<<"$err" && fail "$(printf %q "$arg"): raw control characters in '$err'"
  grep -q '\\x1B' <<<"$err" || fail "$(printf %q "$arg"): no \\x1B in '$err'"
done

e2e_end "cli e2e: all passed"
