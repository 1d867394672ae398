#!/usr/bin/env bash
# Every way out of the dialog without confirmation leaves both files as they
# were; a failed check shows its own box first.
. "$(dirname "$0")/wine_dialog.bash"

# kz_untouched NAME DIR: exchange file as given, settings file as given or absent.
kz_untouched() {
  cmp -s "$2/JWC_TEMP.TXT" "$2/JWC_TEMP.orig" || fail "$1: exchange file changed"
  if [ -f "$2/mr64.orig" ]; then
    cmp -s "$2/mr64.dat" "$2/mr64.orig" || fail "$1: settings file changed"
  else
    [ ! -e "$2/mr64.dat" ] || fail "$1: settings file created"
  fi
}

# kz_prepare [SETTINGS]: a folder with an input and, if given, a settings file.
kz_prepare() {
  local d
  d=$(kz_folder)
  kz_input "$d/JWC_TEMP.TXT" cp932
  cp "$d/JWC_TEMP.TXT" "$d/JWC_TEMP.orig"
  if [ -n "${1:-}" ]; then
    printf '%s' "$1" >"$d/mr64.dat"
    cp "$d/mr64.dat" "$d/mr64.orig"
  fi
  echo "$d"
}

# No settings file: no text style chosen, so OK shows the check's message box
# (a second window with the application title); Enter closes it, Esc cancels.
d=$(kz_prepare)
kz_start "$d"
if kz_wait_windows 1 >/dev/null; then
  kz_keys Return
  if kz_wait_windows 2 >/dev/null; then
    pass "message box with the application title"
    kz_screenshot kz28-message.png
    kz_keys Return
    for _ in $(seq 50); do [ "$(kz_windows | grep -c .)" = 1 ] && break; sleep 0.1; done
    [ "$(kz_windows | grep -c .)" = 1 ] || fail "message box still open after Enter"
    kz_keys Escape
  else
    fail "no message box after OK without a text style"
    kill "$KZ_PID" 2>/dev/null || true
  fi
  kz_wait_exit "check then cancel" && kz_untouched "check then cancel" "$d" && pass "check then Esc: files untouched"
else
  fail "no window"
fi

# Esc, Alt+F4 (the close box's path) and Alt+N, with and without a stored
# settings file. The stored one puts the window off the screen's left edge:
# negative positions are allowed.
stored=$'\xef\xbb\xbf-20\r\n60\r\n'
for case in "Escape|" "Escape|stored" "alt+F4|" "alt+F4|stored" "alt+n|stored"; do
  way=${case%|*}
  settings=""
  [ -n "${case#*|}" ] && settings=$stored
  label="$way${settings:+ with settings}"
  d=$(kz_prepare "$settings")
  kz_start "$d"
  if wid=$(kz_wait_windows 1); then
    if [ -n "$settings" ]; then
      pos=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \(-\{0,1\}[0-9]*,-\{0,1\}[0-9]*\).*/\1/p')
      [ "$pos" = "-20,60" ] || fail "$label: window at $pos, not at the stored -20,60"
    fi
    kz_keys "$way"
    kz_wait_exit "$label" && kz_untouched "$label" "$d" && pass "$label: files untouched"
  else
    fail "$label: no window"
  fi
done
e2e_end
