# Shared by the *_wine.sh tests: start the real kz28.exe under Wine in a
# folder of its own, find its windows by title, act with keys, check files.
# Needs BUILD_DIR, SOURCE_DIR and KZ28_WINEPREFIX (see scripts/test).
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
set -e
: "${BUILD_DIR:?}"
# shellcheck source=/dev/null
. "$SOURCE_DIR/scripts/wine-env.bash"
wine_prefix_init
# A server left from a run without our display (the prefix's set-up, the unit
# tests) would give every window "no driver": start afresh on this display.
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w 2>/dev/null || true
xvfb_start
"$WINESERVER" -p 2>/dev/null || true  # one server for the whole file: faster starts

KZ_EXE="$BUILD_DIR/kz28.exe"
KZ_TITLE_RE='^kz28－寸法値が離れた斜め寸法線の作図$'
KZ_WORK=$tmp
KZ_PID=""

kz_finish() {
  [ -n "$KZ_PID" ] && kill "$KZ_PID" 2>/dev/null || true
  "$WINESERVER" -k 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$KZ_WORK"
}
trap kz_finish EXIT

pass() { echo "ok: $*"; }

# A fresh folder holding kz28.exe; echoes its path.
kz_folder() {
  local d
  d=$(mktemp -d "$KZ_WORK/run.XXXX")
  cp "$KZ_EXE" "$d/"
  echo "$d"
}

# Starts kz28.exe from DIR (its working folder is elsewhere on purpose).
kz_start() {
  (cd "$KZ_WORK" && exec timeout 120 "$WINE" "$(winepath_w "$1/kz28.exe")") >/dev/null 2>&1 &
  KZ_PID=$!
}

# Visible windows with the application title, oldest first.
kz_windows() { xdotool search --onlyvisible --name "$KZ_TITLE_RE" 2>/dev/null || true; }

# Waits until N windows carry the title; echoes the newest. Fails after 60 s
# (a hang guard only: on a loaded machine Wine can take long to show one).
kz_wait_windows() {
  local n=$1 ids
  for _ in $(seq 600); do
    ids=$(kz_windows)
    if [ "$(printf '%s\n' "$ids" | grep -c .)" -ge "$n" ]; then
      printf '%s\n' "$ids" | tail -1
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Without a window manager the X focus follows the pointer: put it on the
# newest window with the title (the active one) before typing.
kz_point() {
  local wid
  wid=$(kz_windows | sort -n | tail -1)
  [ -n "$wid" ] || return 0
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) 2>/dev/null ||
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}

kz_keys() {
  sleep 0.3  # let Wine finish activating the window
  kz_point
  xdotool key --delay 80 "$@"
}

# Waits for kz28.exe to end (hang guard: the 120 s timeout of kz_start); its
# exit code must be 0.
kz_wait_exit() {
  local rc=0
  wait "$KZ_PID" || rc=$?
  KZ_PID=""
  [ "$rc" = 0 ] || { fail "$1: kz28.exe ended with $rc"; return 1; }
}

kz_screenshot() {
  import -window root "$BUILD_DIR/$1" 2>/dev/null || fail "screenshot $1"
}

# An exchange file as the host writes it: scales, text styles, current state
# with a Japanese font name, and the four indicated points.
kz_input() {  # kz_input FILE utf8|cp932
  local body
  body=$(
    cat <<'REC'
hq
hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1
hcw 1 1.5 2 2.5 3 3.5 4 5 6 7
hch 1 1.5 2 2.5 3 3.5 4 5 6 7
hcd 0 0 0 0 0.5 0 0 0 0 0
hcc 1 1 1 1 2 1 1 1 1 1
lg0 1
ly3 1
lc2
lt1
lw1
cn$ＭＳ ゴシック
cn0 2.5 2.5 0 1
hp1 0 0
hp2 100 0
hp3 100 20
hp4 120 40
REC
  )
  if [ "$2" = utf8 ]; then
    { printf '\xef\xbb\xbf'; printf '%s\n' "$body" | sed 's/$/\r/'; } >"$1"
  else
    printf '%s\n' "$body" | sed 's/$/\r/' | iconv -f UTF-8 -t CP932 >"$1"
  fi
}
