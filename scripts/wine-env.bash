# Sourced by scripts that run Windows programs: a throw-away Wine prefix that
# behaves like a Japanese Windows (ANSI code page 932, Japanese fonts mapped),
# and an Xvfb display when a window is needed.
# The shipped programs are 32-bit. Where the kernel runs 32-bit programs,
# Debian 12's 32-bit loader runs them in a 64-bit (WoW64) prefix; elsewhere
# Wine 10 in WoW64 mode does, with no 32-bit Unix code at all, from the root
# that scripts/wow64-wine sets up (KZ28_FORCE_WOW64=1 takes that path on any
# machine). KZ28_WINE=$WINE64 runs the x86_64 build.
KZ28_WOW64_DIR=${KZ28_WOW64_DIR:-/opt/kz28-wow64}

# Whether this machine runs 32-bit programs: some kernels are built or booted
# without 32-bit emulation. Only a 32-bit exe that runs tells (the loader's
# --version does not); the answer holds until the next boot.
wine32_runs() {
  local boot cache d rc
  boot=$(cat /proc/sys/kernel/random/boot_id 2>/dev/null || echo unknown)
  cache=/tmp/kz28-wine32-$(id -u).$boot
  if [ ! -f "$cache" ]; then
    [ -x /usr/lib/wine/wine ] || return 1
    d=$(mktemp -d /tmp/kz28-wine32-probe.XXXXXX)
    if ! printf 'int main(void) { return sizeof(void *) == 4 ? 32 : 1; }\n' |
      i686-w64-mingw32-gcc -x c - -o "$d/probe.exe" 2>/dev/null; then
      echo "wine-env.bash: no i686-w64-mingw32-gcc to build the 32-bit probe (scripts/install-deps)" >&2
      rm -rf "$d"
      return 1
    fi
    rc=0
    WINEPREFIX=$d/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
      timeout 300 /usr/lib/wine/wine "$d/probe.exe" >/dev/null 2>&1 || rc=$?
    WINEPREFIX=$d/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX=$d/prefix /usr/lib/wine/wineserver -w 2>/dev/null || true
    rm -rf "$d"
    if [ "$rc" = 32 ]; then echo yes; else echo no; fi >"$cache.$$"
    mv -f "$cache.$$" "$cache"
  fi
  [ "$(cat "$cache")" = yes ]
}

# The two Wines never share a prefix (nor so a server): each marks its own.
if [ "${KZ28_FORCE_WOW64:-0}" = 1 ] || ! wine32_runs; then
  KZ28_WINE_KIND=wow64
  WINE64=$KZ28_WOW64_DIR/wine/usr/lib/wine/wine64
  WINESERVER=$KZ28_WOW64_DIR/wine/usr/lib/wine/wineserver64
  # Never the host's Wine 8 server, whatever the loader would find.
  export WINESERVER
  WINE=${KZ28_WINE:-$WINE64}
  KZ28_PREFIX_MARK=.kz28-ready-wow64-1
  KZ28_OTHER_MARK=.kz28-ready-2
else
  KZ28_WINE_KIND=wine32
  WINE=${KZ28_WINE:-/usr/lib/wine/wine}
  WINE64=/usr/lib/wine/wine64
  WINESERVER=/usr/lib/wine/wineserver
  KZ28_PREFIX_MARK=.kz28-ready-2
  KZ28_OTHER_MARK=.kz28-ready-wow64-1
fi
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Wine takes its code page from the Unix locale; build ja_JP.UTF-8 privately
# when the system has none, so nothing outside /tmp changes.
kz28_japanese_locale() {
  KZ28_OUTER_LC_ALL=${LC_ALL-}
  KZ28_OUTER_LOCPATH=${LOCPATH-}
  if locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    export LC_ALL=ja_JP.UTF-8 2>/dev/null
    return
  fi
  local dir=${KZ28_LOCALE_DIR:-/tmp/kz28-locale-$(id -u)}
  if [ ! -f "$dir/ja_JP.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$dir"
    localedef -i ja_JP -f UTF-8 "$dir/ja_JP.UTF-8" >/dev/null 2>&1 || true
  fi
  if [ -f "$dir/ja_JP.UTF-8/LC_CTYPE" ]; then
    export LOCPATH="$dir"
    export LC_ALL=ja_JP.UTF-8 2>/dev/null
  else
    echo "wine-env.bash: no ja_JP.UTF-8 locale; Wine runs with a non-Japanese code page" >&2
  fi
}

wine_prefix_init() {
  kz28_japanese_locale
  export WINEPREFIX="${KZ28_WINEPREFIX:-$(mktemp -d /tmp/kz28-wine.XXXXXX)}"
  if [ -f "$WINEPREFIX/$KZ28_OTHER_MARK" ]; then
    echo "wine-env.bash: $WINEPREFIX belongs to the other Wine; use a prefix of its own for $KZ28_WINE_KIND" >&2
    return 1
  fi
  if [ "$KZ28_WINE_KIND" = wow64 ] && [ ! -x "$WINE64" ]; then
    echo "wine-env.bash: no WoW64 Wine in $KZ28_WOW64_DIR (this machine runs no 32-bit program" \
      "or KZ28_FORCE_WOW64=1): run scripts/install-deps" >&2
    return 1
  fi
  if [ ! -f "$WINEPREFIX/$KZ28_PREFIX_MARK" ]; then
    # The 64-bit loader makes a 64-bit prefix, in which 32-bit programs run too.
    "$WINE64" wineboot -i >/dev/null 2>&1 || true
    "$WINESERVER" -w 2>/dev/null || true
    # Tahoma and MS Gothic are not on Linux: show IPAGothic for them. A UTF-16
    # .reg file carries the Japanese value name whatever the shell's locale.
    # Xvfb has no window manager: Wine draws caption and frame itself, and
    # does not wait for one to withdraw a closed window (2 s each time).
    # Wine 10 would try Wayland where DISPLAY is unset, and say so on stderr.
    local reg
    reg=$(mktemp /tmp/kz28-fonts.XXXXXX.reg)
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
      '"Tahoma"="IPAGothic"' '"MS Gothic"="IPAGothic"' '"ＭＳ ゴシック"="IPAGothic"' \
      '"MS UI Gothic"="IPAGothic"' '"MS Shell Dlg"="IPAGothic"' '"MS Shell Dlg 2"="IPAGothic"' '' \
      '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Decorated"="N"' '"Managed"="N"' '' \
      '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Graphics"="x11"' '' |
      { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; } >"$reg"
    "$WINE64" regedit /S "$(winepath_w "$reg")" >/dev/null 2>&1 || true
    "$WINESERVER" -w 2>/dev/null || true
    rm -f "$reg"
    if "$WINE64" reg query 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma 2>/dev/null | grep -q IPAGothic; then
      touch "$WINEPREFIX/$KZ28_PREFIX_MARK"
    else
      echo "wine-env.bash: the font replacements did not reach the registry" >&2
    fi
  fi
}

winepath_w() { echo "Z:${1//\//\\}"; }

xvfb_start() {
  if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    local n
    for _ in 1 2 3 4 5; do
      n=$((90 + RANDOM % 100))
      [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  fi
}

wine_cleanup() {
  "$WINESERVER" -k 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  if [ -z "${KZ28_WINEPREFIX:-}" ] && [ -n "${WINEPREFIX:-}" ]; then rm -rf "$WINEPREFIX"; fi
  # Later stages of the caller see the locale they had before.
  if [ -n "${KZ28_OUTER_LC_ALL+set}" ]; then
    if [ -n "$KZ28_OUTER_LC_ALL" ]; then export LC_ALL="$KZ28_OUTER_LC_ALL"; else unset LC_ALL; fi
    if [ -n "$KZ28_OUTER_LOCPATH" ]; then export LOCPATH="$KZ28_OUTER_LOCPATH"; else unset LOCPATH; fi
  fi
}
