#!/usr/bin/env bash
# Zoom and pan in the real dialog's preview pane: the wheel zooms about the
# pointer (the drawing point under it stays), a drag moves the drawing with
# the pointer, a setting changed afterwards redraws the answer in the same
# view, a double click fits again, and the keys and the answer are as
# without them (the wheel over the pane leaves the focused drop-down list
# alone). The screenshots are left in the build folder as zoom-*.png.
. "$(dirname "$0")/wine_dialog.bash"
: "${LINUX_BUILD_DIR:?}"
CLI="$LINUX_BUILD_DIR/kz28-cli"

CLASSIC_W=506 PANE_W=340 CLIENT_H=406

# PX PY PW PH: the pane's picture (inside its sunken edge) on the screen,
# found from the window's frame, as at 96 dpi.
pane_rect() {
  local wid X Y WIDTH HEIGHT bw
  wid=$(kz_windows | sort -n | tail -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  bw=$(((WIDTH - CLASSIC_W - PANE_W) / 2))
  echo $((X + bw + CLASSIC_W + 8)) $((Y + HEIGHT - CLIENT_H - bw + 8)) $((PANE_W - 16)) $((CLIENT_H - 16))
}

shoot() {  # shoot NAME: the screen and the pane cut out of it
  sleep 0.8
  kz_screenshot "zoom-$1.png"
  convert "$BUILD_DIR/zoom-$1.png" -crop "${PW}x${PH}+${PX}+${PY}" +repage "$BUILD_DIR/zoom-$1-pane.png"
}

# "CX CY SX": the red pixels' (the indicated points') centre in pane
# pixels and their spread along x.
red_stats() {
  convert "$BUILD_DIR/zoom-$1-pane.png" -fx 'r > 0.6 && g < 0.4 && b < 0.4 ? 1 : 0' -colorspace Gray \
    -threshold 50% txt:- |
    awk -F'[,: ]+' '/#FFFFFF|white/ { n++; sx += $1; sy += $2; sxx += $1 * $1 }
      END { if (n == 0) { print "0 0 0"; exit } mx = sx / n; printf "%.1f %.1f %.1f\n", mx, sy / n, sqrt(sxx / n - mx * mx) }'
}

near() {  # near A B TOLERANCE
  awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; exit !(d <= t && d >= -t) }'
}

pane_diff() {
  compare -metric AE "$BUILD_DIR/zoom-$1-pane.png" "$BUILD_DIR/zoom-$2-pane.png" null: 2>&1 | cut -d' ' -f1 || true
}

seed=$(mktemp -d "$KZ_WORK/seed.XXXX")
cp "$SOURCE_DIR/examples/horizontal/"* "$seed/"
d=$(kz_folder)
cp "$seed/JWC_TEMP.TXT" "$seed/mr64.dat" "$d/"
kz_start "$d"
if ! kz_wait_windows 1 >/dev/null; then
  fail "no window"
  e2e_end
  exit 1
fi
sleep 0.5
read -r PX PY PW PH < <(pane_rect)
kz_point
shoot fit
read -r cx cy sx < <(red_stats fit)
[ "${sx%.*}" -gt 5 ] || fail "fit: no indicated points in the pane ($cx $cy $sx)"

# --- the wheel: two notches out with the pointer on the points' centre,
# which is off the pane's centre, so a zoom about anything else would move
# them (out first: nothing leaves the pane).
at() {  # at CX CY: the pointer there, in pane pixels
  xdotool mousemove --sync $((PX + $(printf '%.0f' "$1"))) $((PY + $(printf '%.0f' "$2")))
}
near "$cx" $((PW / 2)) 10 && near "$cy" $((PH / 2)) 10 && fail "the points' centre is the pane's: the test proves nothing"
at "$cx" "$cy"
xdotool click 5 && sleep 0.2 && xdotool click 5
shoot out
read -r ocx ocy osx < <(red_stats out)
ratio=$(awk -v a="$osx" -v b="$sx" 'BEGIN { printf "%.2f", a / b }')
near "$ratio" 0.64 0.05 && near "$ocx" "$cx" 2 && near "$ocy" "$cy" 2 &&
  pass "two notches zoom out ${ratio}x about the pointer (points' centre $cx,$cy -> $ocx,$ocy)" ||
  fail "wheel out: spread ${ratio}x (0.64 wanted), centre $cx,$cy -> $ocx,$ocy"

# --- a drag moves the drawing with the pointer
xdotool mousedown 1
for s in 1 2 3 4; do at "$(awk -v a="$ocx" -v s="$s" 'BEGIN { print a - 10 * s }')" \
  "$(awk -v a="$ocy" -v s="$s" 'BEGIN { print a + 6 * s }')"; done
xdotool mouseup 1
shoot dragged
read -r dcx dcy dsx < <(red_stats dragged)
near "$dcx" "$(awk -v a="$ocx" 'BEGIN { print a - 40 }')" 2 && near "$dcy" "$(awk -v a="$ocy" 'BEGIN { print a + 24 }')" 2 &&
  near "$dsx" "$osx" 1 && pass "a drag of (-40, 24) moved the points $ocx,$ocy -> $dcx,$dcy" ||
  fail "drag: the points went $ocx,$ocy -> $dcx,$dcy (spread $osx -> $dsx)"

# --- one notch in, about the pointer again
at "$dcx" "$dcy"
xdotool click 4
shoot in
read -r icx icy isx < <(red_stats in)
ratio=$(awk -v a="$isx" -v b="$dsx" 'BEGIN { printf "%.2f", a / b }')
near "$ratio" 1.25 0.06 && near "$icx" "$dcx" 2 && near "$icy" "$dcy" 2 &&
  pass "a notch zooms in ${ratio}x about the pointer (points' centre $dcx,$dcy -> $icx,$icy)" ||
  fail "wheel in: spread ${ratio}x (1.25 wanted), centre $dcx,$dcy -> $icx,$icy"

# --- a setting changed: the answer is redrawn in the same view (the
# indicated points do not move)
kz_point
# Tab order: ComboBox1..3, Edit1..4, ComboBox4, Edit7 (its text selected).
xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Tab Tab
xdotool type --delay 60 9
shoot setting
read -r scx scy _ < <(red_stats setting)
changed=$(pane_diff in setting)
[ "${changed:-0}" -gt 10 ] 2>/dev/null && near "$scx" "$icx" 1 && near "$scy" "$icy" 1 &&
  pass "Edit7 = 9 redrew the answer ($changed pixels) in the same view" ||
  fail "after Edit7 = 9: $changed pixels changed, points $icx,$icy -> $scx,$scy"

# --- a double click fits again: the points where they were at the start
xdotool mousemove --sync $((PX + PW / 3)) $((PY + PH / 3))
xdotool click --repeat 2 --delay 80 1
kz_point
shoot refit
read -r fcx fcy fsx < <(red_stats refit)
near "$fcx" "$cx" 1 && near "$fcy" "$cy" 1 && near "$fsx" "$sx" 1 &&
  pass "a double click fits again ($fcx,$fcy)" || fail "double click: points at $fcx,$fcy spread $fsx, not $cx,$cy $sx"

# --- Enter is OK; the answer is kz28-cli's for the same setting, so the
# wheel and the clicks changed no control
kz_keys Return
if kz_wait_exit "OK after zoom"; then
  "$CLI" --dir "$seed" --set Edit7=9 --ok >/dev/null || fail "kz28-cli --ok exited $?"
  cmp -s "$seed/JWC_TEMP.TXT" "$d/JWC_TEMP.TXT" && pass "OK wrote the answer for Edit7 = 9 alone" ||
    fail "the dialog's answer after zooming differs from kz28-cli's"
fi

e2e_end "preview_zoom_wine: ok"
