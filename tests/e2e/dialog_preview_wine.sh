#!/usr/bin/env bash
# The preview pane of the real dialog: what it shows for the examples, that
# it is the picture kz28-cli --preview writes, that a key redraws it, that a
# refused value shows its message there, that プレビュー hides it and the
# setting survives a restart, and the dialog at 144 dpi. The screenshots are
# left in the build folder as preview-*.png.
. "$(dirname "$0")/wine_dialog.bash"
: "${LINUX_BUILD_DIR:?}"
CLI="$LINUX_BUILD_DIR/kz28-cli"

CLASSIC_W=506 PANE_W=340 CLIENT_H=406

# A folder with an example's host file and its settings after --set values.
prepare() {  # prepare EXAMPLE [NAME=VALUE]...
  local example=$1 seed d
  shift
  seed=$(mktemp -d "$KZ_WORK/seed.XXXX")
  cp "$SOURCE_DIR/examples/$example/"* "$seed/"
  if [ $# -gt 0 ]; then
    local sets=()
    for v in "$@"; do sets+=(--set "$v"); done
    "$CLI" --dir "$seed" "${sets[@]}" --ok >/dev/null 2>&1 || true
  fi
  d=$(kz_folder)
  cp "$SOURCE_DIR/examples/$example/JWC_TEMP.TXT" "$seed/mr64.dat" "$d/"
  echo "$d"
}

# window_geometry: X Y WIDTH HEIGHT of the newest kz28 window.
window_geometry() {
  local wid
  wid=$(kz_windows | sort -n | tail -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# pane_crop SHOT OUT [SCALE]: the pane's picture (inside its sunken edge)
# cut out of a screenshot of the whole screen, found from the window's frame.
pane_crop() {
  local shot=$1 out=$2 k=${3:-1} x y w h
  read -r x y w h < <(window_geometry)
  local cw ch bw top left
  cw=$(awk -v k="$k" -v a=$((CLASSIC_W + PANE_W)) 'BEGIN { printf "%d", a * k + 0.5 }')
  ch=$(awk -v k="$k" -v a=$CLIENT_H 'BEGIN { printf "%d", a * k + 0.5 }')
  bw=$(((w - cw) / 2))
  left=$((x + bw))
  top=$((y + h - ch - bw))
  local px py pw ph
  read -r px py pw ph < <(awk -v k="$k" -v c=$CLASSIC_W -v p=$PANE_W -v hh=$CLIENT_H 'BEGIN {
    x0 = int((c + 6) * k + 0.5); y0 = int(6 * k + 0.5)
    x1 = int((c + p - 6) * k + 0.5); y1 = int((hh - 6) * k + 0.5)
    printf "%d %d %d %d\n", x0 + 2, y0 + 2, x1 - x0 - 4, y1 - y0 - 4 }')
  convert "$shot" -crop "${pw}x${ph}+$((left + px))+$((top + py))" +repage "$out"
}

# Pixels darker than half grey, and red ones (the indicated points).
dark_pixels() { convert "$1" -colorspace Gray -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:; }
red_pixels() {
  convert "$1" -fx 'r > 0.6 && g < 0.4 && b < 0.4 ? 1 : 0' -colorspace Gray -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The share of A's ink (any pixel not near white: the SVG's thin strokes are
# light grey once rasterised) within two pixels of B's ink, in per cent.
ink() { convert "$1" -colorspace Gray -threshold 85% -negate "$2"; }
near_share() {
  local tmp all both
  tmp=$(mktemp -d "$KZ_WORK/near.XXXX")
  ink "$1" "$tmp/a.png"
  ink "$2" "$tmp/b0.png"
  convert "$tmp/b0.png" -morphology Dilate Disk:2 "$tmp/b.png"
  all=$(convert "$tmp/a.png" -format '%[fx:mean*w*h]' info:)
  both=$(convert "$tmp/a.png" "$tmp/b.png" -compose multiply -composite -format '%[fx:mean*w*h]' info:)
  awk -v a="$all" -v b="$both" 'BEGIN { printf "%d\n", (a > 0 ? 100 * b / a : 0) }'
}

shoot() {  # shoot NAME: the screen and the pane of it
  sleep 0.8
  kz_screenshot "preview-$1.png"
  pane_crop "$BUILD_DIR/preview-$1.png" "$BUILD_DIR/preview-$1-pane.png" "${2:-1}"
}

# --- the pane for the README's cases: a drawing and the four red points
for c in "horizontal|horizontal" "oblique|oblique" "markers|horizontal|ComboBox1=7|ComboBox2=6" "outside|short"; do
  IFS='|' read -r -a parts <<<"$c"
  name=${parts[0]}
  d=$(prepare "${parts[@]:1}")
  kz_start "$d"
  if kz_wait_windows 1 >/dev/null; then
    shoot "$name"
    read -r _ _ w _ < <(window_geometry)
    [ "$w" -gt $((CLASSIC_W + PANE_W)) ] || fail "$name: window $w wide, not with the pane"
    pane="$BUILD_DIR/preview-$name-pane.png"
    [ "$(dark_pixels "$pane")" -gt 200 ] || fail "$name: the pane shows no drawing"
    [ "$(red_pixels "$pane")" -gt 20 ] || fail "$name: the pane shows no indicated points"
    kz_keys Escape
    kz_wait_exit "$name" && pass "$name: the pane shows the drawing"
  else
    fail "$name: no window"
  fi
done

# --- the caption under the picture: kz28-cli --preview prints its lines; the
# pane shows them in a strip at its bottom, notices in their own colour
# (amber), the picture above. Screenshots preview-caption-*.png.
caption_strip() {  # caption_strip PANE OUT: the lower part where the caption stands
  local w h
  read -r w h < <(identify -format '%w %h\n' "$1")
  convert "$1" -crop "${w}x$((h * 3 / 10))+0+$((h - h * 3 / 10))" +repage "$2"
}
notice_pixels() {
  convert "$1" -fx 'r > 0.45 && r < 0.75 && g > 0.25 && g < 0.5 && b < 0.2 && r - g > 0.15 ? 1 : 0' -colorspace Gray \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# name|example|--set values|a notice expected|points drawn
for c in "horizontal|horizontal||0|1" "oblique|oblique||0|1" "triangles|horizontal|ComboBox1=1 ComboBox2=11|0|1" \
  "abc|horizontal|Edit4=abc|1|1" "settings|horizontal|NOISE|1|0"; do
  IFS='|' read -r name example values notice points <<<"$c"
  sets=()
  for v in $values; do [ "$v" = NOISE ] || sets+=("$v"); done
  d=$(prepare "$example" "${sets[@]}")
  [ "$values" = NOISE ] && LC_ALL=C awk 'BEGIN { srand(35); for (i = 0; i < 4096; i++) printf "%c", int(rand() * 256) }' >"$d/mr64.dat"
  ref=$(mktemp -d "$KZ_WORK/cap.XXXX")
  cp "$d/JWC_TEMP.TXT" "$d/mr64.dat" "$ref/"
  "$CLI" --dir "$ref" --preview "$ref/p.svg" >"$BUILD_DIR/preview-caption-$name.txt" 2>/dev/null || true
  kz_start "$d"
  if kz_wait_windows 1 >/dev/null; then
    shoot "caption-$name"
    pane="$BUILD_DIR/preview-caption-$name-pane.png"
    caption_strip "$pane" "$KZ_WORK/strip.png"
    [ "$(dark_pixels "$KZ_WORK/strip.png")" -gt 150 ] || fail "caption $name: no text at the bottom of the pane"
    got=$(notice_pixels "$KZ_WORK/strip.png")
    if [ "$notice" = 1 ]; then
      [ "$got" -gt 30 ] || fail "caption $name: no notice in the caption ($got pixels)"
    else
      [ "$got" -lt 5 ] || fail "caption $name: a notice where none is due ($got pixels)"
    fi
    [ "$points" = 0 ] || [ "$(red_pixels "$pane")" -gt 20 ] || fail "caption $name: no drawing above the caption"
    kz_keys Escape
    kz_wait_exit "caption $name" && pass "caption $name: $(tr '\n' '/' <"$BUILD_DIR/preview-caption-$name.txt")"
  else
    fail "caption $name: no window"
  fi
done

# --- the pane is the SVG kz28-cli --preview writes, fitted the same way
ref=$(mktemp -d "$KZ_WORK/ref.XXXX")
cp "$SOURCE_DIR/examples/horizontal/"* "$ref/"
"$CLI" --dir "$ref" --preview "$ref/p.svg" >/dev/null || fail "kz28-cli --preview exited $?"
# The picture is what stands above the caption's rule (light grey, across).
rule_row() {
  convert "$1" -fx 'abs(r-0.8157)<0.03 && abs(g-0.8157)<0.03 && abs(b-0.8157)<0.03 ? 1 : 0' -colorspace Gray \
    -resize '1x!' -depth 16 txt:- | awk -F'[,:() ]+' 'NR > 1 && $4 > 52000 { print $2; exit }'
}
rule=$(rule_row "$BUILD_DIR/preview-horizontal-pane.png")
[ -n "$rule" ] || fail "horizontal: no rule above the caption"
read -r pw _ < <(identify -format '%w %h\n' "$BUILD_DIR/preview-horizontal-pane.png")
pane="$BUILD_DIR/preview-horizontal-picture.png"
convert "$BUILD_DIR/preview-horizontal-pane.png" -crop "${pw}x${rule:-1}+0+0" +repage "$pane"
read -r pw ph < <(identify -format '%w %h\n' "$pane")
rsvg-convert -a -w "$pw" -h "$ph" -b white "$ref/p.svg" -o "$ref/svg.png"
convert "$ref/svg.png" -background white -gravity center -extent "${pw}x${ph}" "$BUILD_DIR/preview-horizontal-svg.png"
share=$(near_share "$pane" "$BUILD_DIR/preview-horizontal-svg.png")
back=$(near_share "$BUILD_DIR/preview-horizontal-svg.png" "$pane")
[ "$share" -ge 75 ] && [ "$back" -ge 75 ] && pass "pane and SVG: $share% and $back% of the dark pixels within 2 px" ||
  fail "pane and SVG differ: only $share% / $back% of the dark pixels within 2 px"

# --- a key in Edit7 redraws the pane; a refused value shows its message there
d=$(prepare horizontal)
cp "$d/JWC_TEMP.TXT" "$d/JWC_TEMP.orig"
kz_start "$d"
if kz_wait_windows 1 >/dev/null; then
  sleep 0.5
  kz_point
  # Tab order: ComboBox1..3, Edit1..4, ComboBox4, Edit7 (its text selected).
  xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Tab Tab
  shoot edit7-before
  xdotool type --delay 60 9
  shoot edit7-9
  diff=$(compare -metric AE "$BUILD_DIR/preview-edit7-before-pane.png" "$BUILD_DIR/preview-edit7-9-pane.png" null: 2>&1 || true)
  [ "${diff%% *}" -gt 50 ] 2>/dev/null && pass "a key in Edit7 redrew the pane ($diff pixels)" ||
    fail "the pane did not change after a key in Edit7 ($diff)"
  xdotool key BackSpace  # Edit7 empty: the arrow length check refuses it
  shoot refused
  [ "$(kz_windows | grep -c .)" = 1 ] || fail "a message box opened while typing"
  pane="$BUILD_DIR/preview-refused-pane.png"
  [ "$(red_pixels "$pane")" = 0 ] || fail "refused: the pane still shows a drawing"
  [ "$(dark_pixels "$pane")" -gt 50 ] || fail "refused: no message in the pane"
  # OK still checks: its box, then Esc leaves without writing.
  kz_keys Return
  if kz_wait_windows 2 >/dev/null; then
    # A failed check's box stays the plain one, without an icon.
    sleep 0.5
    kz_screenshot preview-refused-box.png
    pass "refused value: message in the pane, OK still shows the box"
    kz_keys Return
    sleep 0.5
  else
    fail "OK did not check the refused value"
  fi
  kz_keys Escape
  kz_wait_exit "refused" && cmp -s "$d/JWC_TEMP.TXT" "$d/JWC_TEMP.orig" || fail "refused: exchange file changed"
else
  fail "edit7: no window"
fi

# --- プレビュー (Alt+P) hides the pane: the classic size, kept over a restart
d=$(prepare horizontal)
kz_start "$d"
if kz_wait_windows 1 >/dev/null; then
  read -r _ _ wide _ < <(window_geometry)
  kz_keys alt+p
  shoot hidden
  read -r _ _ narrow _ < <(window_geometry)
  [ $((wide - narrow)) = $PANE_W ] || fail "hidden: window $narrow wide, was $wide"
  kz_keys alt+y
  if kz_wait_exit "hide then OK"; then
    [ "$(sed -n 32p "$d/mr64.dat" | tr -d '\r')" = 0 ] || fail "hidden: line 32 is not 0"
    cp "$SOURCE_DIR/examples/horizontal/JWC_TEMP.TXT" "$d/"  # the host's file again, not the answer
    kz_start "$d"
    if kz_wait_windows 1 >/dev/null; then
      shoot hidden-restart
      read -r _ _ again _ < <(window_geometry)
      [ "$again" = "$narrow" ] || fail "restart: window $again wide, not the classic $narrow"
      kz_keys alt+p
      sleep 0.5
      read -r _ _ shown _ < <(window_geometry)
      [ "$shown" = "$wide" ] || fail "shown again: window $shown wide, not $wide"
      kz_keys alt+y
      kz_wait_exit "show then OK" && [ "$(sed -n 32p "$d/mr64.dat" | tr -d '\r')" = 1 ] ||
        fail "shown: line 32 is not 1"
      pass "プレビュー hides the pane, the classic size, kept over a restart"
    else
      fail "restart: no window"
    fi
  fi
else
  fail "hide: no window"
fi

# --- 144 dpi: everything 1.5 times as large. The window no longer fits a
# 1024 x 768 screen, so this part has a larger one of its own; the prefix
# gets 96 dpi back afterwards.
dpi_set() {
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  "$WINESERVER" -p 2>/dev/null || true
}
BIG_PID=""
trap '[ -n "$BIG_PID" ] && kill "$BIG_PID" 2>/dev/null; kz_finish' EXIT
for n in $(seq 200 299); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
BIG_PID=$!
small_display=$DISPLAY
export DISPLAY=":$n"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
dpi_set 144
d=$(prepare oblique)
kz_start "$d"
if kz_wait_windows 1 >/dev/null; then
  shoot 144dpi 1.5
  read -r _ _ w h < <(window_geometry)
  [ "$w" -ge $(((CLASSIC_W + PANE_W) * 3 / 2)) ] && [ "$h" -ge $((CLIENT_H * 3 / 2)) ] &&
    pass "144 dpi: window ${w}x$h" || fail "144 dpi: window ${w}x$h, not 1.5 times as large"
  [ "$(red_pixels "$BUILD_DIR/preview-144dpi-pane.png")" -gt 40 ] || fail "144 dpi: the pane shows no points"
  kz_keys Escape
  kz_wait_exit "144 dpi" || true
else
  fail "144 dpi: no window"
fi
dpi_set 96
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w 2>/dev/null || true
kill "$BIG_PID" 2>/dev/null
BIG_PID=""
export DISPLAY=$small_display

e2e_end "dialog_preview_wine: ok"
