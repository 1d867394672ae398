#!/usr/bin/env bash
# kz28-cli --preview draws what --ok would answer: its SVG is byte for byte
# jwc-tool render of the --ok answer over the host's file, for the examples
# and the cases that change the drawing most; a refused run says what --ok
# says, and no run writes anything but the picture; its caption lines go to
# standard output. Env: BUILD_DIR, SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
tool="$BUILD_DIR/jwc-tool"
cli="$BUILD_DIR/kz28-cli"

# name|example|--set values (the dialog's changes before OK)
cases=(
  "horizontal|horizontal|"
  "oblique|oblique|"
  "short, terminals outside|short|"
  "markers|horizontal|ComboBox1=7 ComboBox2=6"
  "dimension entity|oblique|CheckBox4=1"
  "full width|oblique|CheckBox3=1 Edit2=約 Edit3=(参考)"
  "longest|horizontal|CheckBox4=1 ComboBox1=7 ComboBox2=11 Edit1=9 ComboBox4=8 RadioGroup1=1 CheckBox3=1 Edit2=ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ Edit3=ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name example values <<<"$c"
  sets=()
  for v in $values; do sets+=(--set "$v"); done
  d="$tmp/$name"
  mkdir -p "$d/p" "$d/o"
  for s in p o; do cp "$SOURCE_DIR/examples/$example/"* "$d/$s/"; done
  "$cli" --dir "$d/p" "${sets[@]}" --preview "$d/preview.svg" >"$d/caption" 2>"$d/err" || fail "$name: --preview exited $? ($(cat "$d/err"))"
  for f in JWC_TEMP.TXT mr64.dat; do
    cmp -s "$d/p/$f" "$SOURCE_DIR/examples/$example/$f" || fail "$name: --preview changed $f"
  done
  [ "$(ls "$d/p" | wc -l)" = 2 ] || fail "$name: --preview left $(ls "$d/p")"
  cp "$d/o/JWC_TEMP.TXT" "$d/host.txt"
  "$cli" --dir "$d/o" "${sets[@]}" --ok 2>"$d/err" || fail "$name: --ok exited $?"
  "$tool" render "$d/o/JWC_TEMP.TXT" --points "$d/host.txt" >"$d/render.svg" || fail "$name: render exited $?"
  cmp -s "$d/preview.svg" "$d/render.svg" || fail "$name: --preview differs from render of the --ok answer"
  [ "$(grep -c 'class="ipoint"' "$d/preview.svg")" = 4 ] || fail "$name: the four points are not marked"
done
grep -q 'class="dim-line"' "$tmp/dimension entity/preview.svg" || fail "dimension entity: no dimension entity"
grep -q 'class="mark m7"' "$tmp/markers/preview.svg" || fail "markers: no marker"
grep -q '>約５，０００mm(参考)</text>' "$tmp/full width/preview.svg" || fail "full width: not the full-width value"

# A refused run: --ok's message and exit code, and no file at all.
refused() {  # refused NAME RC MESSAGE -- kz28-cli arguments before --preview
  local name=$1 rc=$2 msg=$3 d="$tmp/r-$1"
  shift 4
  mkdir -p "$d"
  cp "$SOURCE_DIR/examples/horizontal/"* "$d/"
  [ "$name" = zero ] && printf 'hp1 0 0\r\nhp2 0 0\r\nhp3 0 20\r\nhp4 10 10\r\n' >"$d/JWC_TEMP.TXT"
  cp "$d/JWC_TEMP.TXT" "$d/host.txt"
  cp "$d/mr64.dat" "$d/dat.txt"
  "$cli" --dir "$d" "$@" --preview "$d/x.svg" >"$d/out" 2>"$d/err"
  local got=$?
  [ "$got" = "$rc" ] || fail "$name: exit $got, want $rc"
  [ "$(cat "$d/err")" = "$msg" ] || fail "$name: stderr '$(cat "$d/err")'"
  [ ! -e "$d/x.svg" ] || fail "$name: a picture was written"
  cmp -s "$d/JWC_TEMP.TXT" "$d/host.txt" && cmp -s "$d/mr64.dat" "$d/dat.txt" || fail "$name: a file changed"
}
refused check 2 $'矢印の長さを入力して下さい\nfocus: Edit7' -- --set Edit7=0
refused style 2 $'寸法値の文字種類を指定して下さい\nfocus: ComboBox3' -- --set ComboBox3=-1
refused zero 3 '寸法が「0」になりますので作図出来ません' --

# The caption on stdout, one UTF-8 line each: the pane's text. A box read as
# 0 is told and still drawn (exit 0); a settings file that is not the
# tool's is told with the check it then fails.
# name|example|--set values|the lines (\n between them)|exit
captions=(
  "horizontal|horizontal||S=1/1　長さ 100 mm\n始点：線矢印（長さ 3・角度 15°）\n終点：線矢印（長さ 3・角度 15°）|0"
  "oblique 1:50|oblique||S=1/50　長さ 5000 mm\n始点：線矢印（長さ 3・角度 15°）\n終点：線矢印（長さ 3・角度 15°）|0"
  "the two triangles|horizontal|ComboBox1=1 ComboBox2=11|S=1/1　長さ 100 mm\n始点：△（点マーカ コード 1・倍率 1）\n終点：△（点マーカ コード 11・倍率 1）|0"
  "O and circle|oblique|ComboBox1=3 ComboBox2=4 Edit1=2|S=1/50　長さ 5000 mm\n始点：Ｏ（点マーカ コード 3・倍率 2）\n終点：○（点マーカ コード 4・倍率 2）|0"
  "boxes read as 0|horizontal|Edit4=abc Edit5=２ Edit9=2,5|S=1/1　長さ 100 mm\n始点：線矢印（長さ 3・角度 15°）\n終点：線矢印（長さ 3・角度 15°）\n寸法値と水平線との距離：「abc」を 0 として作図します\n計測点と寸法補助線の距離：「２」を 0 として作図します\n逆矢印の寸法はみだし距離：「2,5」を 0 として作図します|0"
  "random settings|horizontal|RANDOM|設定ファイル mr64.dat の 1 行目が読めません：読めない設定は初期値か 0 になります|2"
  "random settings, every value set|horizontal|RANDOM ComboBox1=0 ComboBox2=0 ComboBox3=0 ComboBox4=3 ComboBox5=2 Edit1=1 Edit7=3 Edit8=15 Edit4=0.5 Edit5=2 Edit6=2 Edit9=2 RadioGroup1=0 RadioGroup2=0|S=1/1　長さ 100 mm\n始点：線矢印（長さ 3・角度 15°）\n終点：線矢印（長さ 3・角度 15°）\n設定ファイル mr64.dat の 1 行目が読めません：読めない設定は初期値か 0 になります|0"
)
# 4 KiB of bytes from a fixed seed: a settings file of nothing but noise.
random_bytes() { LC_ALL=C awk 'BEGIN { srand(35); for (i = 0; i < 4096; i++) printf "%c", int(rand() * 256) }'; }
for c in "${captions[@]}"; do
  IFS='|' read -r name example values want rc <<<"$c"
  d="$tmp/caption-$name"
  mkdir -p "$d"
  cp "$SOURCE_DIR/examples/$example/"* "$d/"
  sets=()
  for v in $values; do
    if [ "$v" = RANDOM ]; then random_bytes >"$d/mr64.dat"; else sets+=(--set "$v"); fi
  done
  "$cli" --dir "$d" "${sets[@]}" --preview "$d/x.svg" >"$d/out" 2>"$d/err"
  got=$?
  [ "$got" = "$rc" ] || fail "caption, $name: exit $got, want $rc ($(cat "$d/err"))"
  [ "$(cat "$d/out")" = "$(printf '%b' "$want")" ] || fail "caption, $name: stdout
$(cat "$d/out")"
done

"$cli" --dir "$tmp/horizontal/p" --preview "$tmp/no-such-folder/x.svg" >/dev/null 2>&1
[ $? = 73 ] || fail "unwritable picture: want 73"

e2e_end "preview_linux: ok"
