#!/usr/bin/env bash
# Peak memory of kz28-cli on small hostile exchange files, and of jwc-tool
# render drawing them: above a run on the four points alone, within 32 times
# the file's size, whichever record the file repeats (a figure with room, not
# a timing). Running out of memory ends with a message and exit 70, nothing
# written. Skipped under ASan, whose shadow memory is no figure of ours.
# Env: BUILD_DIR, SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
cli="$BUILD_DIR/kz28-cli"
tool="$BUILD_DIR/jwc-tool"

if grep -q -- '-fsanitize=address' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null; then
  echo "skip: peak memory under ASan"
  exit 0
fi
if [ ! -x /usr/bin/time ]; then
  echo "skip: peak memory needs GNU time (/usr/bin/time)"
  exit 0
fi

# make NAME HEAD LINE COUNT: an exchange file of four points, HEAD and COUNT
# times LINE (HEAD and LINE with printf's backslash escapes)
make() {
  mkdir -p "$tmp/$1"
  { printf 'hp1 0 0\r\nhp2 10 0\r\nhp3 5 5\r\nhp4 5 10\r\n%b' "$2"; yes "$(printf '%b' "$3")" | head -n "$4"; } \
    >"$tmp/$1/JWC_TEMP.TXT"
}
# peak_kb DIR: the peak resident size of kz28-cli --cancel on DIR, in KB
peak_kb() { /usr/bin/time -f %M -o "$tmp/peak" "$cli" --dir "$1" --cancel >/dev/null 2>&1 && cat "$tmp/peak"; }

make empty "" "" 0
base=$(peak_kb "$tmp/empty") || { fail "empty run failed"; e2e_end; exit; }

long=$(printf 'A%.0s' $(seq 100000))
face="<$(printf 'F%.0s' $(seq 31))>"  # the longest face name, in brackets
# name|what comes first|the repeated line|how often
cases=(
  "long font name|cn\"\$$long\r\n|cs 0 0 0 0 a\r|10000"
  "short texts||cs 0 0 0 0 a\r|1500000"
  "short texts, longest face, LF only|cn\"\$$face\n|cs 0 0 0 0 a|1500000"
  "dimensions|msg\r\n0 0 1 0\r\n|msg\r\ncs 0 0 0 0 a\r|1000000"
  "lines||0 0 1 1|2000000"
  "blocks||BL 0 0 a|2000000"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name head line count <<<"$c"
  make case "$head" "$line" "$count"
  size=$(stat -c %s "$tmp/case/JWC_TEMP.TXT")
  kb=$(peak_kb "$tmp/case") || { fail "$name: kz28-cli failed"; continue; }
  ratio=$(((kb - base) * 1024 * 10 / size))
  echo "$name: $size bytes, peak $((kb - base)) KB above an empty run ($((ratio / 10)).$((ratio % 10))x)"
  [ "$ratio" -le 320 ] || fail "$name: $((ratio / 10)).$((ratio % 10)) times the file's size"
  rm -rf "${tmp:?}/case"
done

# render: the entities are held, their shapes made as the picture goes out,
# so a drawing whose SVG is a hundred times its file (every ring and arc a
# path of many points) still needs little more than the read.
# peak_render FILE [-o OUT]: the peak resident size of jwc-tool render FILE to
# stdout or to OUT, in KB
peak_render() { /usr/bin/time -f %M -o "$tmp/peak" "$tool" render "$@" >/dev/null 2>&1 && cat "$tmp/peak"; }
mix='ch 0 0 1 0 abc\r\nci 0 0 5\r\nci 0 0 5 0 90 0.5 30\r\npt 0 0\r\npt 0 0 1 0 7\r\npt 0 0 1 0 8\r\n'
mix+='sl 0 0 1 0 1 1\r\nsl 0 0 1 0 1 1 0 1\r\nsc 0 0 5 1 0 0 90 0\r\nse 0 0 5 0.5 10 0 0 0\r\n'
mix+='so 0 0 5 1 0 0 90 2\r\npl\r\n0 0 1 1\r\n1 1 2 0\r\n#\r\nmsg\r\n0 -40 100 -40\r\ncs 40 -35 10 0 100\r'
base=$(peak_render "$tmp/empty/JWC_TEMP.TXT") || { fail "render of nothing failed"; e2e_end; exit; }
cases=(
  "solid rings||sg 0 0 1 1 0 0 0 0\r|100000"
  "arcs||ci 0 0 1 1 0 0 90\r|100000"
  "every kind||$mix|200000"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name head line count <<<"$c"
  make case "$head" "$line" "$count"
  size=$(stat -c %s "$tmp/case/JWC_TEMP.TXT")
  for to in stdout file; do
    out=()
    [ $to = file ] && out=(-o "$tmp/case/out.svg")
    kb=$(peak_render "$tmp/case/JWC_TEMP.TXT" "${out[@]}") || { fail "render $name to $to: jwc-tool failed"; continue; }
    ratio=$(((kb - base) * 1024 * 10 / size))
    echo "render $name to $to: $size bytes, peak $((kb - base)) KB above an empty drawing ($((ratio / 10)).$((ratio % 10))x)"
    [ "$ratio" -le 320 ] || fail "render $name to $to: $((ratio / 10)).$((ratio % 10)) times the file's size"
  done
  rm -rf "${tmp:?}/case"
done
# A picture of many pieces: standard output and -o get the same bytes.
make case "" "$mix" 12000
"$tool" render "$tmp/case/JWC_TEMP.TXT" -o "$tmp/o.svg" || fail "render -o of many pieces: exit $?"
"$tool" render "$tmp/case/JWC_TEMP.TXT" >"$tmp/s.svg" || fail "render of many pieces to stdout: exit $?"
[ "$(stat -c %s "$tmp/s.svg")" -gt 3000000 ] || fail "render of many pieces: $(stat -c %s "$tmp/s.svg") bytes only"
cmp -s "$tmp/o.svg" "$tmp/s.svg" || fail "render of many pieces: -o and stdout differ"
tail -c 7 "$tmp/s.svg" | grep -q '</svg>' || fail "render of many pieces: not closed"
rm -rf "${tmp:?}/case" "$tmp/o.svg" "$tmp/s.svg"

# Out of memory: a message and 70; the host's file stays, no settings file.
make oom "" "cs 0 0 0 0 a" 1500000
cp "$tmp/oom/JWC_TEMP.TXT" "$tmp/oom.host"
(ulimit -v 150000 && "$cli" --dir "$tmp/oom" --set ComboBox3=1 --ok) >/dev/null 2>"$tmp/err"
rc=$?
[ "$rc" = 70 ] || fail "out of memory: exit $rc, want 70 ($(head -c 300 "$tmp/err"))"
grep -q 'メモリが足りない' "$tmp/err" || fail "out of memory: no message ($(head -c 300 "$tmp/err"))"
cmp -s "$tmp/oom/JWC_TEMP.TXT" "$tmp/oom.host" || fail "out of memory: exchange file changed"
[ "$(ls "$tmp/oom")" = JWC_TEMP.TXT ] || fail "out of memory: left $(ls "$tmp/oom")"
(ulimit -v 150000 && "$tool" render "$tmp/oom/JWC_TEMP.TXT" -o "$tmp/oom.svg") >/dev/null 2>"$tmp/err"
rc=$?
[ "$rc" = 70 ] && grep -q 'out of memory' "$tmp/err" || fail "render out of memory: exit $rc ($(head -c 300 "$tmp/err"))"
[ ! -e "$tmp/oom.svg" ] || fail "render out of memory: wrote a file"

e2e_end "memory_linux: ok"
