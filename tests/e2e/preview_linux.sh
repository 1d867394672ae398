#!/usr/bin/env bash
# kz28-cli --preview draws what --ok would answer: its SVG is byte for byte
# jwc-tool render of the --ok answer over the host's file, for the examples
# and the cases that change the drawing most; a refused run says what --ok
# says, and no run writes anything but the picture. Env: BUILD_DIR, SOURCE_DIR.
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
  "$cli" --dir "$d/p" "${sets[@]}" --preview "$d/preview.svg" 2>"$d/err" || fail "$name: --preview exited $? ($(cat "$d/err"))"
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
  "$cli" --dir "$d" "$@" --preview "$d/x.svg" 2>"$d/err"
  local got=$?
  [ "$got" = "$rc" ] || fail "$name: exit $got, want $rc"
  [ "$(cat "$d/err")" = "$msg" ] || fail "$name: stderr '$(cat "$d/err")'"
  [ ! -e "$d/x.svg" ] || fail "$name: a picture was written"
  cmp -s "$d/JWC_TEMP.TXT" "$d/host.txt" && cmp -s "$d/mr64.dat" "$d/dat.txt" || fail "$name: a file changed"
}
refused check 2 $'矢印の長さを入力して下さい\nfocus: Edit7' -- --set Edit7=0
refused style 2 $'寸法値の文字種類を指定して下さい\nfocus: ComboBox3' -- --set ComboBox3=-1
refused zero 3 '寸法が「0」になりますので作図出来ません' --

"$cli" --dir "$tmp/horizontal/p" --preview "$tmp/no-such-folder/x.svg" 2>/dev/null
[ $? = 73 ] || fail "unwritable picture: want 73"

e2e_end "preview_linux: ok"
