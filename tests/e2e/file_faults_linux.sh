#!/usr/bin/env bash
# The programs' files when something is wrong with them, all made inside a
# temporary folder: no host's request (kz28-cli 66, nothing written); an
# answer that cannot be written (73 or 74 with the file's full path and the
# system's words; the old settings stay byte for byte); jwc-tool's outputs
# through links, FIFOs and device nodes, and failed writes that keep the old
# output; names for a descriptor the program holds (/dev/stdout, /dev/fd/N),
# a file size limit, a FIFO nobody reads, temporary files a killed writer
# left. Read-only folders and full disks need mount rights, device nodes
# root: skipped without them. Env: BUILD_DIR, SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
cli="$BUILD_DIR/kz28-cli"
tool="$BUILD_DIR/jwc-tool"
examples="$SOURCE_DIR/examples"
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

fresh() { rm -rf "${tmp:?}/$1"; mkdir -p "$tmp/$1"; echo "$tmp/$1"; }
run() { "$cli" --dir "$@" >"$tmp/out" 2>"$tmp/err"; rc=$?; err=$(cat "$tmp/err"); }
entries() { ls -A "$1" | tr '\n' ' '; }
is_answer() { grep -q $'^cs .*\r$' "$1" 2>/dev/null && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ]; }
lines() { tr -cd '\n' <"$1" | wc -c; }
# full_disk DIR / read_only DIR: mount a full tmpfs on DIR, or DIR read-only
# over itself; false (and a skip line) without the rights.
full_disk() {
  mount -t tmpfs -o size=64k tmpfs "$1" 2>/dev/null || { echo "skip: $2 (no mount rights)"; return 1; }
  mounts+=("$1")
}
fill() { dd if=/dev/zero of="$1/filler" bs=4096 2>/dev/null; }
read_only() {
  mount --bind "$1" "$1" 2>/dev/null || { echo "skip: $2 (no mount rights)"; return 1; }
  mounts+=("$1")
  mount -o remount,bind,ro "$1" 2>/dev/null || { echo "skip: $2 (no remount rights)"; return 1; }
}
is_root() { [ "$(id -u)" = 0 ]; }
how='kz28 は Jw_cad から起動して下さい：その他 → 外部変形 → kz28.bat'

# --- no host's request: every button ends with 66, the file named, how to
# start the tool told, and nothing written; --show still works
nodes=(missing folder fifo device empty answer)
is_root || echo "skip: unreadable exchange file (root reads it anyway)"
is_root || nodes+=(unreadable)
for kind in "${nodes[@]}"; do
  for button in --ok --cancel --close --show; do
    d=$(fresh "none-$kind")
    cp "$examples/horizontal/mr64.dat" "$d/"
    f="$d/JWC_TEMP.TXT"
    says="$f を読み込めませんでした（"
    case $kind in
      missing) says="$f がありません。" ;;
      folder) mkdir "$f" ;;
      fifo) mkfifo "$f" ;;
      device)
        if ! mknod "$f" c 1 3 2>/dev/null; then
          [ "$button" = --ok ] && echo "skip: exchange file a device node (mknod not allowed)"
          continue
        fi
        ;;
      empty) : >"$f" && says="$f に指示点がありません。" ;;
      answer) printf 'hq\r\n' >"$f" && says="$f に指示点がありません。" ;;
      unreadable) cp "$examples/horizontal/JWC_TEMP.TXT" "$f" && chmod 000 "$f" ;;
    esac
    before=$(entries "$d")
    run "$d" --set ComboBox3=1 "$button"
    if [ "$button" = --show ]; then
      [ "$rc" = 0 ] && grep -q '^ComboBox3=1$' "$tmp/out" || fail "$kind $button: exit $rc ($err)"
    else
      [ "$rc" = 66 ] || fail "$kind $button: exit $rc, want 66"
      [[ "$(sed -n 1p "$tmp/err")" == "$says"* ]] || fail "$kind $button: first line '$err'"
      [ "$(sed -n 2p "$tmp/err")" = "$how" ] || fail "$kind $button: no word on how to start ('$err')"
    fi
    [ "$(entries "$d")" = "$before" ] || fail "$kind $button: left $(entries "$d")"
    cmp -s "$d/mr64.dat" "$examples/horizontal/mr64.dat" || fail "$kind $button: settings file changed"
  done
done

# --- one indicated point goes on as before: a zero length, refused
d=$(fresh one-point)
printf 'hp1 0 0\r\n' >"$d/JWC_TEMP.TXT"
run "$d" --set ComboBox3=1 --ok
[ "$rc" = 3 ] || fail "one point: exit $rc ($err)"

# --- the settings file's name is a folder: the answer is written, a warning
# names the settings file, the exit code stays 0
d=$(fresh dat-folder)
cp "$examples/horizontal/JWC_TEMP.TXT" "$d/"
mkdir "$d/mr64.dat" && echo keep >"$d/mr64.dat/keep"
run "$d" --set ComboBox3=1 --ok
[ "$rc" = 0 ] || fail "dat folder: exit $rc ($err)"
is_answer "$d/JWC_TEMP.TXT" || fail "dat folder: no answer written"
[[ "$err" == "kz28-cli: warning: $d/mr64.dat に書き込めませんでした（"*"）" ]] || fail "dat folder: stderr '$err'"
[ "$(cat "$d/mr64.dat/keep")" = keep ] || fail "dat folder: folder content lost"
[ "$(entries "$d")" = "JWC_TEMP.TXT mr64.dat " ] || fail "dat folder: left $(entries "$d")"

# --- read-only files in a writable folder are replaced and stay read-only;
# a settings file that is a link stays a link to the stored settings
d=$(fresh read-only)
cp "$examples/horizontal"/* "$d/"
mkdir "$tmp/elsewhere" && mv "$d/mr64.dat" "$tmp/elsewhere/" && ln -s ../elsewhere/mr64.dat "$d/mr64.dat"
chmod 444 "$d/JWC_TEMP.TXT" "$tmp/elsewhere/mr64.dat"
run "$d" --ok
[ "$rc" = 0 ] && [ -z "$err" ] || fail "read-only: exit $rc ($err)"
is_answer "$d/JWC_TEMP.TXT" || fail "read-only: no answer written"
[ -L "$d/mr64.dat" ] && [ "$(lines "$tmp/elsewhere/mr64.dat")" = 32 ] || fail "read-only: link or settings lost"
[ "$(stat -c %a "$d/JWC_TEMP.TXT") $(stat -c %a "$tmp/elsewhere/mr64.dat")" = "444 444" ] ||
  fail "read-only: permissions changed"
[ "$(entries "$d")" = "JWC_TEMP.TXT mr64.dat " ] || fail "read-only: left $(entries "$d")"

# --- a read-only folder (stops even root): the answer cannot be created, 73;
# nothing can be deleted either, so both files stay as they were
d=$(fresh ro-folder)
cp "$examples/horizontal"/* "$d/"
if read_only "$d" "read-only folder"; then
  run "$d" --ok
  [ "$rc" = 73 ] || fail "ro folder: exit $rc, want 73 ($err)"
  [ "$(sed -n 1p "$tmp/err")" = "$d/JWC_TEMP.TXT に書き込めませんでした（Read-only file system）" ] ||
    fail "ro folder: stderr '$err'"
  [ "$(sed -n 2p "$tmp/err")" = "kz28-cli: warning: $d/mr64.dat に書き込めませんでした（Read-only file system）" ] ||
    fail "ro folder: no warning for the settings ('$err')"
  cmp -s "$d/JWC_TEMP.TXT" "$examples/horizontal/JWC_TEMP.TXT" || fail "ro folder: exchange file changed"
  cmp -s "$d/mr64.dat" "$examples/horizontal/mr64.dat" || fail "ro folder: settings file changed"
fi

# --- a full disk: 74; the answer's file is gone (the host never takes its
# own request for the answer), the old settings stay byte for byte
d=$(fresh full)
if full_disk "$d" "full disk"; then
  cp "$examples/horizontal"/* "$d/"
  fill "$d"
  run "$d" --ok
  [ "$rc" = 74 ] || fail "disk full: exit $rc, want 74 ($err)"
  [ "$(sed -n 1p "$tmp/err")" = "$d/JWC_TEMP.TXT に書き込めませんでした（No space left on device）" ] ||
    fail "disk full: stderr '$err'"
  [ "$(entries "$d")" = "filler mr64.dat " ] || fail "disk full: left $(entries "$d")"
  # The deleted request may have made room for the settings; else the old ones stay.
  if [ "$(sed -n 2p "$tmp/err")" = "kz28-cli: warning: $d/mr64.dat に書き込めませんでした（No space left on device）" ]; then
    cmp -s "$d/mr64.dat" "$examples/horizontal/mr64.dat" || fail "disk full: old settings not kept"
  else
    [ "$(lines "$d/mr64.dat")" = 32 ] && [ "$(wc -l <"$tmp/err")" = 1 ] || fail "disk full: settings '$err'"
  fi
fi

# --- jwc-tool render -o and reemit OUT: what stands at the name
host="$examples/horizontal/JWC_TEMP.TXT"
"$tool" render "$host" >"$tmp/want.svg"
"$tool" reemit "$host" "$tmp/want.txt"
# out CMD TARGET: jwc-tool CMD writing to TARGET; sets rc
out() {
  case $1 in
    render) "$tool" render "$host" -o "$2" 2>"$tmp/err" ;;
    reemit) "$tool" reemit "$host" "$2" 2>"$tmp/err" ;;
  esac
  rc=$?
}
for cmd in render reemit; do
  want="$tmp/want.txt"
  [ "$cmd" = render ] && want="$tmp/want.svg"
  d=$(fresh "$cmd")

  # a link is followed: the file it names gets the bytes, the link stays
  echo old >"$d/real" && ln -s real "$d/link"
  out "$cmd" "$d/link"
  [ "$rc" = 0 ] && [ -L "$d/link" ] && cmp -s "$d/real" "$want" || fail "$cmd link: exit $rc, link or bytes wrong"

  # a FIFO is written directly and waits for its reader
  mkfifo "$d/fifo"
  cat "$d/fifo" >"$d/from-fifo" &
  reader=$!
  out "$cmd" "$d/fifo"
  [ "$rc" = 0 ] || timeout 5 bash -c ': >"$0"' "$d/fifo"  # frees the reader of a failed write
  wait "$reader"
  [ "$rc" = 0 ] && [ -p "$d/fifo" ] && cmp -s "$d/from-fifo" "$want" || fail "$cmd fifo: exit $rc, fifo or bytes wrong"

  # a device node takes the bytes and stays a device
  if mknod "$d/null" c 1 3 2>/dev/null; then
    out "$cmd" "$d/null"
    [ "$rc" = 0 ] && [ -c "$d/null" ] || fail "$cmd device: exit $rc, or no longer a device"
  else
    echo "skip: $cmd to a device node (mknod not allowed)"
  fi

  # a missing folder: cannot create, 73
  out "$cmd" "$d/no/such/file"
  [ "$rc" = 73 ] && grep -q "cannot write $d/no/such/file: No such file or directory" "$tmp/err" ||
    fail "$cmd missing folder: exit $rc ($(cat "$tmp/err"))"
  [ "$(entries "$d")" = "fifo from-fifo link null real " ] || [ "$(entries "$d")" = "fifo from-fifo link real " ] ||
    fail "$cmd: left $(entries "$d")"

  # a read-only folder: 73, the old output stays
  ro=$(fresh "$cmd-ro")
  echo old >"$ro/out"
  if read_only "$ro" "$cmd into a read-only folder"; then
    out "$cmd" "$ro/out"
    [ "$rc" = 73 ] && [ "$(cat "$ro/out")" = old ] || fail "$cmd ro folder: exit $rc, output '$(head -c 20 "$ro/out")'"
  fi

  # a full disk: 74, the old output stays byte for byte, no temporary file
  full=$(fresh "$cmd-full")
  if full_disk "$full" "$cmd onto a full disk"; then
    echo old >"$full/out"
    fill "$full"
    out "$cmd" "$full/out"
    [ "$rc" = 74 ] && grep -q 'No space left on device' "$tmp/err" || fail "$cmd disk full: exit $rc ($(cat "$tmp/err"))"
    [ "$(cat "$full/out")" = old ] || fail "$cmd disk full: old output lost"
    [ "$(entries "$full")" = "filler out " ] || fail "$cmd disk full: left $(entries "$full")"
  fi
done

# --- a name for a descriptor the program holds is written through it, where
# it stands, as standard output is: no file replaced, nothing lost around it
d=$(fresh held)
"$tool" generate --entities 2000 --sendable >"$d/gen.txt"
"$tool" reemit "$d/gen.txt" "$tmp/want-gen.txt"
echo HEADER >"$d/log"
"$tool" render "$host" -o /dev/stdout >>"$d/log"
rc=$?
[ "$rc" = 0 ] && cmp -s "$d/log" <(echo HEADER; cat "$tmp/want.svg") || fail "render -o /dev/stdout >> log: exit $rc, log wrong"
{
  echo H
  "$tool" reemit "$d/gen.txt" /dev/stdout
  echo T
} >"$d/combo"
cmp -s "$d/combo" <(echo H; cat "$tmp/want-gen.txt"; echo T) || fail "{ echo H; reemit /dev/stdout; echo T; }: combo wrong"
(
  exec 3>"$d/f"
  rm "$d/f"
  "$tool" reemit "$d/gen.txt" /dev/fd/3 || fail "reemit /dev/fd/3 of a deleted file: exit $?"
  cmp -s "/proc/$BASHPID/fd/3" "$tmp/want-gen.txt" || fail "reemit /dev/fd/3 of a deleted file: bytes wrong"
)
"$tool" reemit "$d/gen.txt" /proc/self/fd/4 4>>"$d/log"
cmp -s "$d/log" <(echo HEADER; cat "$tmp/want.svg" "$tmp/want-gen.txt") || fail "reemit /proc/self/fd/4 4>>log: log wrong"
cp "$examples/horizontal"/* "$d/"
"$cli" --dir "$d" --preview "$d/want-preview.svg"
"$cli" --dir "$d" --preview /dev/stdout >>"$d/log"
cmp -s "$d/log" <(echo HEADER; cat "$tmp/want.svg" "$tmp/want-gen.txt" "$d/want-preview.svg") ||
  fail "kz28-cli --preview /dev/stdout >>log: log wrong"
"$tool" reemit "$d/gen.txt" /dev/stdin <"$d/gen.txt" 2>"$tmp/err"
rc=$?
[ "$rc" = 73 ] && grep -q 'cannot write /dev/stdin: Bad file descriptor' "$tmp/err" || fail "reemit to a read-only stdin: exit $rc"
[ "$(entries "$d")" = "JWC_TEMP.TXT combo gen.txt log mr64.dat want-preview.svg " ] || fail "held: left $(entries "$d")"

# --- a file size limit (ulimit -f) is a full disk: 74 with the system's
# words, no temporary file, the exchange file's failure rule (deleted), the
# old settings and outputs kept. Stderr goes to a pipe: a file would be
# limited too.
d=$(fresh fsize)
cp "$examples/horizontal"/* "$d/"
bash -c 'ulimit -f 0; exec "$0" --dir "$1" --ok' "$cli" "$d" 2>&1 | cat >"$tmp/err"
rc=${PIPESTATUS[0]}
[ "$rc" = 74 ] || fail "ulimit -f 0, kz28-cli: exit $rc, want 74"
[ "$(sed -n 1p "$tmp/err")" = "$d/JWC_TEMP.TXT に書き込めませんでした（File too large）" ] ||
  fail "ulimit -f 0, kz28-cli: stderr '$(cat "$tmp/err")'"
[ "$(entries "$d")" = "mr64.dat " ] || fail "ulimit -f 0, kz28-cli: left $(entries "$d")"
cmp -s "$d/mr64.dat" "$examples/horizontal/mr64.dat" || fail "ulimit -f 0, kz28-cli: settings changed"
echo old >"$d/out.txt"
bash -c 'ulimit -f 4; exec "$0" reemit "$1" "$2"' "$tool" "$tmp/held/gen.txt" "$d/out.txt" 2>&1 | cat >"$tmp/err"
rc=${PIPESTATUS[0]}
[ "$rc" = 74 ] && grep -q "cannot write $d/out.txt: File too large" "$tmp/err" ||
  fail "ulimit -f 4, reemit: exit $rc ($(cat "$tmp/err"))"
[ "$(cat "$d/out.txt")" = old ] || fail "ulimit -f 4, reemit: old output lost"
[ "$(entries "$d")" = "mr64.dat out.txt " ] || fail "ulimit -f 4, reemit: left $(entries "$d")"

# --- a FIFO nobody reads is a failed write at once, not a wait: for the
# settings file the warning (the answer is written, exit 0), for an output 73
d=$(fresh fifo-no-reader)
cp "$examples/horizontal/JWC_TEMP.TXT" "$d/"
mkfifo "$d/mr64.dat"
timeout 20 "$cli" --dir "$d" --set ComboBox3=0 --ok 2>"$tmp/err"
rc=$?
[ "$rc" = 0 ] || fail "settings FIFO without a reader: exit $rc ($(cat "$tmp/err"))"
is_answer "$d/JWC_TEMP.TXT" || fail "settings FIFO without a reader: no answer written"
[ "$(cat "$tmp/err")" = "kz28-cli: warning: $d/mr64.dat に書き込めませんでした（No such device or address）" ] ||
  fail "settings FIFO without a reader: stderr '$(cat "$tmp/err")'"
timeout 20 "$tool" reemit "$host" "$d/mr64.dat" 2>"$tmp/err"
rc=$?
[ "$rc" = 73 ] && grep -q "cannot write $d/mr64.dat: No such device or address" "$tmp/err" ||
  fail "reemit to a FIFO without a reader: exit $rc ($(cat "$tmp/err"))"
cp "$examples/horizontal/JWC_TEMP.TXT" "$d/"
timeout 20 "$cli" --dir "$d" --set ComboBox3=0 --preview "$d/mr64.dat" 2>"$tmp/err"
rc=$?
[ "$rc" = 73 ] || fail "--preview to a FIFO without a reader: exit $rc ($(cat "$tmp/err"))"
[ -p "$d/mr64.dat" ] && [ "$(entries "$d")" = "JWC_TEMP.TXT mr64.dat " ] || fail "FIFO without a reader: left $(entries "$d")"

# --- temporary files a killed writer left go at the next write of the same
# file, once their process is gone and a minute has passed; nothing else
d=$(fresh leftovers)
cp "$examples/horizontal"/* "$d/"
gone=$(sh -c 'echo $$')
for f in "JWC_TEMP.TXT.tmp$gone.0" "mr64.dat.tmp$gone.3" "JWC_TEMP.TXT.tmp$gone.1" "JWC_TEMP.TXT.tmp$$.0" \
  "JWC_TEMP.TXT.tmp$gone.0.old" "other.tmp$gone.0"; do
  echo partial >"$d/$f"
  touch -d '2 minutes ago' "$d/$f"
done
touch "$d/JWC_TEMP.TXT.tmp$gone.1"  # written just now
run "$d" --ok
[ "$rc" = 0 ] || fail "leftovers: exit $rc ($err)"
want=$(printf '%s\n' JWC_TEMP.TXT "JWC_TEMP.TXT.tmp$gone.0.old" "JWC_TEMP.TXT.tmp$gone.1" "JWC_TEMP.TXT.tmp$$.0" mr64.dat \
  "other.tmp$gone.0" | sort | tr '\n' ' ')
[ "$(entries "$d")" = "$want" ] || fail "leftovers: left $(entries "$d")"

e2e_end
