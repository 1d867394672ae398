#!/usr/bin/env bash
# The real kz28.exe when its files fail it, as a user sees it: started
# without the host's request, one message box (the file's full path, how to
# start the tool), nothing written, exit 66; an answer and settings that
# cannot be written, one box telling both with the system's words, the old
# settings kept byte for byte. Screenshots of both boxes go to the build
# folder. The read-only folder and the full disk need mount rights.
. "$(dirname "$0")/wine_dialog.bash"
: "${LINUX_BUILD_DIR:?}"
CLI="$LINUX_BUILD_DIR/kz28-cli"
mounts=()
kz_files_finish() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  kz_finish
}
trap kz_files_finish EXIT

# kz_box_then_exit NAME SHOT: the box is the only window with the title (the
# dialog never shows); screenshot it, press Enter; sets rc to the exit code.
kz_box_then_exit() {
  rc=""
  if kz_wait_windows 1 >/dev/null; then
    sleep 0.5
    [ -z "$2" ] || kz_screenshot "$2"
    kz_keys Return
  else
    fail "$1: no message box"
    kill "$KZ_PID" 2>/dev/null || true
  fi
  rc=0
  wait "$KZ_PID" || rc=$?
  KZ_PID=""
}

# --- no host's request: missing, or the last run's answer ("hq" alone)
for kind in missing answer; do
  d=$(kz_folder)
  [ "$kind" = answer ] && printf 'hq\r\n' >"$d/JWC_TEMP.TXT"
  before=$(ls -A "$d" | tr '\n' ' ')
  kz_start "$d"
  shot=""
  [ "$kind" = missing ] && shot=kz28-no-request.png
  kz_box_then_exit "$kind" "$shot"
  [ "$rc" = 66 ] || fail "no request ($kind): exit $rc, want 66"
  # A file failure: the box carries the error icon (red), nothing else on screen is red.
  if [ -n "$shot" ]; then
    red=$(convert "$BUILD_DIR/$shot" -fx 'r > 0.6 && g < 0.3 && b < 0.3 ? 1 : 0' -colorspace Gray \
      -format '%[fx:int(mean*w*h+0.5)]' info:)
    [ "$red" -gt 30 ] || fail "no request ($kind): the box has no error icon ($red red pixels)"
  fi
  [ "$(ls -A "$d" | tr '\n' ' ')" = "$before" ] || fail "no request ($kind): left $(ls -A "$d")"
  [ "$rc" = 66 ] && pass "no request ($kind): one box, nothing written, 66"
done

# A folder with a host's request and settings that pass every check.
kz_ready() {
  kz_input "$1/JWC_TEMP.TXT" cp932
  cp "$1/JWC_TEMP.TXT" "$1/input"
  local seed
  seed=$(mktemp -d "$KZ_WORK/seed.XXXX")
  cp "$1/JWC_TEMP.TXT" "$seed/"
  "$CLI" --dir "$seed" --set ComboBox3=1 --ok >/dev/null 2>&1 || true
  cp "$seed/mr64.dat" "$1/" && cp "$1/mr64.dat" "$1/mr64.orig"
}

# --- a read-only folder: neither file can be written; one box tells both
d=$(kz_folder)
kz_ready "$d"
if mount --bind "$d" "$d" 2>/dev/null && mounts+=("$d") && mount -o remount,bind,ro "$d" 2>/dev/null; then
  kz_start "$d"
  if kz_wait_windows 1 >/dev/null; then
    kz_keys Return  # OK
    if kz_wait_windows 2 >/dev/null; then
      sleep 0.5
      kz_screenshot kz28-not-written.png
      kz_keys Return
    else
      fail "read-only folder: no message box after OK"
    fi
  else
    fail "read-only folder: no window"
  fi
  rc=0
  wait "$KZ_PID" || rc=$?
  KZ_PID=""
  [ "$rc" = 73 ] || fail "read-only folder: exit $rc, want 73"
  cmp -s "$d/mr64.dat" "$d/mr64.orig" || fail "read-only folder: settings changed"
  cmp -s "$d/JWC_TEMP.TXT" "$d/input" || fail "read-only folder: exchange file changed"
  [ "$rc" = 73 ] && pass "read-only folder: one box for both files, 73"
else
  echo "skip: read-only folder (no mount rights)"
fi

# --- a full disk: the answer is gone, the settings are new or old, never half
d=$(mktemp -d "$KZ_WORK/full.XXXX")
if mount -t tmpfs -o size=4m tmpfs "$d" 2>/dev/null; then
  mounts+=("$d")
  cp "$KZ_EXE" "$d/"
  kz_ready "$d"
  rm "$d/input"
  dd if=/dev/zero of="$d/filler" bs=4096 2>/dev/null || true  # ends on the full disk
  kz_start "$d"
  if kz_wait_windows 1 >/dev/null; then
    kz_keys Return
    if kz_wait_windows 2 >/dev/null; then
      sleep 0.5
      kz_screenshot kz28-disk-full.png
      kz_keys Return
    else
      fail "full disk: no message box after OK"
    fi
  else
    fail "full disk: no window"
  fi
  rc=0
  wait "$KZ_PID" || rc=$?
  KZ_PID=""
  [ "$rc" = 74 ] || fail "full disk: exit $rc, want 74"
  [ ! -e "$d/JWC_TEMP.TXT" ] || fail "full disk: the host's request is still there"
  cmp -s "$d/mr64.dat" "$d/mr64.orig" || [ "$(tr -cd '\n' <"$d/mr64.dat" | wc -c)" = 32 ] ||
    fail "full disk: settings half written"
  for f in "$d"/* "$d"/.[!.]*; do
    case ${f##*/} in
      kz28.exe | mr64.dat | mr64.orig | filler | '.[!.]*') ;;
      *) fail "full disk: left ${f##*/}" ;;
    esac
  done
  [ "$rc" = 74 ] && pass "full disk: a box, the request gone, 74"
else
  echo "skip: full disk (no mount rights)"
fi
e2e_end
