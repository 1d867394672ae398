#!/usr/bin/env bash
# kz28-cli when its files cannot be written: names taken by folders,
# read-only files, a read-only folder and a full disk (the last two need
# mount rights and are skipped without them). A confirmed run still exits 0,
# leaves no temporary file and never a half-written file. Env: BUILD_DIR,
# SOURCE_DIR.
set -uo pipefail
cli="$BUILD_DIR/kz28-cli"
examples="$SOURCE_DIR/examples"
tmp=$(mktemp -d)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"

fresh() { rm -rf "${tmp:?}/$1"; mkdir -p "$tmp/$1"; echo "$tmp/$1"; }
run() { "$cli" --dir "$@" >"$tmp/out" 2>"$tmp/err"; rc=$?; err=$(cat "$tmp/err"); }
entries() { ls -A "$1" | tr '\n' ' '; }
is_answer() { grep -q $'^cs .*\r$' "$1" 2>/dev/null && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ]; }
lines() { tr -cd '\n' <"$1" | wc -c; }

# --- the settings file's name is a folder: the answer is written all the same
d=$(fresh dat-folder)
cp "$examples/horizontal/JWC_TEMP.TXT" "$d/"
mkdir "$d/mr64.dat" && echo keep >"$d/mr64.dat/keep"
run "$d" --set ComboBox3=1 --ok
[ "$rc" = 0 ] || fail "dat folder: exit $rc ($err)"
is_answer "$d/JWC_TEMP.TXT" || fail "dat folder: no answer written"
[ "$(cat "$d/mr64.dat/keep")" = keep ] || fail "dat folder: folder content lost"
[ "$(entries "$d")" = "JWC_TEMP.TXT mr64.dat " ] || fail "dat folder: left $(entries "$d")"

# --- the exchange file's name is a folder: nothing read, so zero length
d=$(fresh temp-folder)
cp "$examples/horizontal/mr64.dat" "$d/"
mkdir "$d/JWC_TEMP.TXT" && echo keep >"$d/JWC_TEMP.TXT/keep"
run "$d" --ok
[ "$rc" = 3 ] || fail "exchange folder: exit $rc ($err)"
[ "$(cat "$d/JWC_TEMP.TXT/keep")" = keep ] || fail "exchange folder: folder content lost"
[ "$(lines "$d/mr64.dat")" = 32 ] || fail "exchange folder: settings not stored"
[ "$(entries "$d")" = "JWC_TEMP.TXT mr64.dat " ] || fail "exchange folder: left $(entries "$d")"

# --- read-only files in a writable folder are replaced and stay read-only
d=$(fresh read-only)
cp "$examples/horizontal"/* "$d/"
chmod 444 "$d"/*
run "$d" --ok
[ "$rc" = 0 ] || fail "read-only: exit $rc ($err)"
is_answer "$d/JWC_TEMP.TXT" || fail "read-only: no answer written"
[ "$(lines "$d/mr64.dat")" = 32 ] || fail "read-only: settings not stored"
[ "$(stat -c %a "$d/JWC_TEMP.TXT") $(stat -c %a "$d/mr64.dat")" = "444 444" ] || fail "read-only: permissions changed"
[ "$(entries "$d")" = "JWC_TEMP.TXT mr64.dat " ] || fail "read-only: left $(entries "$d")"

# --- a read-only folder (a read-only bind mount stops even root)
d=$(fresh ro-folder)
cp "$examples/horizontal"/* "$d/"
if mount --bind "$d" "$d" 2>/dev/null; then
  mounts+=("$d")
  if mount -o remount,bind,ro "$d" 2>/dev/null; then
    run "$d" --ok
    [ "$rc" = 0 ] || fail "ro folder: exit $rc ($err)"
    cmp -s "$d/JWC_TEMP.TXT" "$examples/horizontal/JWC_TEMP.TXT" || fail "ro folder: exchange file changed"
    cmp -s "$d/mr64.dat" "$examples/horizontal/mr64.dat" || fail "ro folder: settings file changed"
    [ "$(entries "$d")" = "JWC_TEMP.TXT mr64.dat " ] || fail "ro folder: left $(entries "$d")"
  else
    echo "skip: read-only folder (no remount rights)"
  fi
  umount "$d"
else
  echo "skip: read-only folder (no mount rights)"
fi

# --- a full disk: what could not be written is gone, never half there
d=$(fresh full)
if mount -t tmpfs -o size=64k tmpfs "$d" 2>/dev/null; then
  mounts+=("$d")
  cp "$examples/horizontal"/* "$d/"
  dd if=/dev/zero of="$d/filler" bs=4096 2>/dev/null
  run "$d" --ok
  [ "$rc" = 0 ] || fail "disk full: exit $rc ($err)"
  [ "$(entries "$d" | tr ' ' '\n' | grep -cv -e '^JWC_TEMP.TXT$' -e '^mr64.dat$' -e '^filler$' -e '^$')" = 0 ] ||
    fail "disk full: left $(entries "$d")"
  [ ! -e "$d/JWC_TEMP.TXT" ] || cmp -s "$d/JWC_TEMP.TXT" "$examples/horizontal/JWC_TEMP.TXT" ||
    is_answer "$d/JWC_TEMP.TXT" || fail "disk full: exchange file half written"
  [ ! -e "$d/mr64.dat" ] || cmp -s "$d/mr64.dat" "$examples/horizontal/mr64.dat" ||
    [ "$(lines "$d/mr64.dat")" = 32 ] || fail "disk full: settings file half written"
  ! is_answer "$d/JWC_TEMP.TXT" || fail "disk full: the disk was not full"
  umount "$d"
else
  echo "skip: full disk (no mount rights)"
fi

e2e_end
