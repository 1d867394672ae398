#!/usr/bin/env bash
# Standard output is a file like any other: past the file size limit
# (ulimit -f) or on a full disk a write to it fails, and every program says
# so with the system's words and exits 74, instead of dying of SIGXFSZ or
# ending without a word. Env: BUILD_DIR, SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
tool="$BUILD_DIR/jwc-tool"
cli="$BUILD_DIR/kz28-cli"

cp "$SOURCE_DIR/examples/horizontal"/* "$tmp/"
cp "$tmp/JWC_TEMP.TXT" "$tmp/host.txt"
# A drawing whose SVG is far above the limit below.
"$tool" generate --entities 3000 --seed 1 >"$tmp/big.txt" || fail "generate big.txt: exit $?"
points=("0,0" "100,0" "100,20" "50,30")

# limited NAME BLOCKS OUT PROGRAM ARGS...: PROGRAM under ulimit -f BLOCKS
# with standard output to OUT; stderr goes to a pipe, which no limit cuts.
# Wants 74 and the reason on stderr.
limited() {
  local name=$1 blocks=$2 out=$3
  shift 3
  bash -c 'ulimit -f "$0"; exec "$@"' "$blocks" "$@" 2>&1 >"$out" | cat >"$tmp/err"
  local rc=${PIPESTATUS[0]}
  [ "$rc" = 74 ] || fail "$name: exit $rc, want 74 ($(cat "$tmp/err"))"
  grep -q 'cannot write standard output: File too large$' "$tmp/err" || fail "$name: stderr '$(cat "$tmp/err")'"
}
limited "render big.txt > out.svg, ulimit -f 100" 100 "$tmp/out.svg" "$tool" render "$tmp/big.txt"
[ "$(stat -c %s "$tmp/out.svg")" = 102400 ] || fail "render under ulimit: $(stat -c %s "$tmp/out.svg") bytes written"
limited "generate > f, ulimit -f 100" 100 "$tmp/f" "$tool" generate --entities 20000 --seed 2
limited "input > f, ulimit -f 0" 0 "$tmp/f" "$tool" input "${points[@]}"
limited "kz28-cli --show > f, ulimit -f 0" 0 "$tmp/f" "$cli" --dir "$tmp" --show
cmp -s "$tmp/JWC_TEMP.TXT" "$tmp/host.txt" || fail "kz28-cli --show under ulimit: exchange file changed"

# A full disk behind standard output: each way of writing to it.
full() {
  local name=$1
  shift
  "$@" >/dev/full 2>"$tmp/err"
  local rc=$?
  [ "$rc" = 74 ] || fail "$name > /dev/full: exit $rc, want 74 ($(cat "$tmp/err"))"
  grep -q 'cannot write standard output: No space left on device$' "$tmp/err" ||
    fail "$name > /dev/full: stderr '$(cat "$tmp/err")'"
}
full "render host.txt" "$tool" render "$tmp/host.txt"
full "generate" "$tool" generate --entities 10
full "input" "$tool" input "${points[@]}"
full "jwc-tool --help" "$tool" --help
full "jwc-tool --version" "$tool" --version
full "kz28-cli --show" "$cli" --dir "$tmp" --show
full "kz28-cli --help" "$cli" --help
full "kz28-cli --version" "$cli" --version

e2e_end "stdout faults e2e: all passed"
