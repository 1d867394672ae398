#!/usr/bin/env bash
# jwc-tool generate and reemit as a user runs them: a file sent back is a
# fixed point, polylines stay one block each, a selection that cannot go
# back unchanged is refused, and usage errors exit 64.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
set -e
tool="$BUILD_DIR/jwc-tool"
# shellcheck source=tests/e2e/lossy_cases.bash
. "$(dirname "$0")/lossy_cases.bash"

for enc in "" --utf8; do
  "$tool" generate --entities 5000 --polylines 200 --seed 9 --sendable $enc >"$tmp/g.txt"
  "$tool" generate --entities 5000 --polylines 200 --seed 9 --sendable $enc | cmp -s - "$tmp/g.txt" ||
    fail "generate $enc is not deterministic"
  for keep in "" --keep-polylines; do
    "$tool" reemit $keep "$tmp/g.txt" "$tmp/r1.txt"
    "$tool" reemit $keep "$tmp/r1.txt" "$tmp/r2.txt"
    cmp -s "$tmp/r1.txt" "$tmp/r2.txt" || fail "reemit $enc $keep of its own output changed it"
    blocks=$(grep -c $'^pl\r$' "$tmp/r1.txt" || true)
    ends=$(grep -c $'^#\r$' "$tmp/r1.txt" || true)
    if [ -n "$keep" ]; then want=200; else want=0; fi
    [ "$blocks" = "$want" ] && [ "$ends" = "$want" ] || fail "reemit $enc $keep: $blocks pl / $ends # blocks, want $want"
  done
  if [ -n "$enc" ]; then
    head -c 3 "$tmp/r1.txt" | od -An -tx1 | grep -q 'ef bb bf' || fail "UTF-8 input not answered in UTF-8"
  fi
done

# Polyline blocks come after every other entity.
"$tool" reemit --keep-polylines "$tmp/g.txt" "$tmp/r.txt"
first_pl=$(grep -n $'^pl\r$' "$tmp/r.txt" | head -1 | cut -d: -f1)
last_other=$(grep -n -E $'^(ci|pt|sl|sc|se|so|sg|msg|c[hvsroptkz2]) ' "$tmp/r.txt" | tail -1 | cut -d: -f1)
[ "$first_pl" -gt "$last_other" ] || fail "a polyline block before another entity"

# What the writer's rules leave out or change: refused with 65, the first
# such entity named, OUT as it was; both ways of sending back.
for c in "${LOSSY_CASES[@]}"; do
  lossy_case "$c"
  "$tool" input "${CASE_RECORDS[@]}" 1,1 0,0 0,0 0,0 >"$tmp/lossy.txt" || fail "$CASE_NAME: input"
  read -r kind a b <<<"$CASE_WHERE"
  if [ "$kind" = E ]; then want="entity $a (kind $b, "; else want="line $a: "; fi
  for keep in "" --keep-polylines; do
    echo keep >"$tmp/out.txt"
    set +e
    "$tool" reemit $keep "$tmp/lossy.txt" "$tmp/out.txt" 2>"$tmp/err"
    rc=$?
    set -e
    [ "$rc" = 65 ] && grep -qF "lossy.txt: $want" "$tmp/err" && grep -q 'nothing written' "$tmp/err" ||
      fail "$CASE_NAME $keep: exit $rc, '$(cat "$tmp/err")'"
    [ "$(cat "$tmp/out.txt")" = keep ] || fail "$CASE_NAME $keep: OUT changed"
  done
done
# The reported cases: one line of three kept, and a generated file with
# blocks and blank dimension values.
"$tool" input --entity "5 5 5 5" --entity "0 0 10 0" --entity "ci 3 3 0" 1,1 0,0 0,0 0,0 >"$tmp/three.txt"
"$tool" generate --entities 5000 --seed 11 >"$tmp/g11.txt"
for f in three g11; do
  set +e
  "$tool" reemit "$tmp/$f.txt" "$tmp/$f.out" 2>"$tmp/$f.err"
  rc=$?
  set -e
  [ "$rc" = 65 ] && [ ! -e "$tmp/$f.out" ] || fail "$f: exit $rc, $(cat "$tmp/$f.err")"
done
grep -qF 'three.txt: entity 0 (kind 1, line 0): left out: a line shorter than 1e-10; 2 in all' "$tmp/three.err" ||
  fail "three: $(cat "$tmp/three.err")"
grep -qF 'g11.txt: entity 38 (kind 8, block 0): left out: a block insertion' "$tmp/g11.err" ||
  fail "g11: $(cat "$tmp/g11.err")"

for args in "generate" "generate --entities" "generate --entities 5 --polylines 5" "generate --entities 5 --x" \
  "reemit" "reemit $tmp/g.txt" "reemit --bogus $tmp/g.txt $tmp/o.txt" "reemit a b c"; do
  set +e
  "$tool" $args >/dev/null 2>"$tmp/err"
  rc=$?
  set -e
  [ "$rc" = 64 ] || fail "'$args' exited $rc, want 64"
  [ -s "$tmp/err" ] || fail "'$args' printed no usage message"
done
[ ! -e "$tmp/o.txt" ] || fail "a usage error wrote a file"

set +e
"$tool" reemit "$tmp/missing.txt" "$tmp/o.txt" 2>/dev/null
rc=$?
set -e
[ "$rc" = 66 ] || fail "missing input exited $rc, want 66"
[ ! -e "$tmp/o.txt" ] || fail "missing input wrote a file"
# A NUL cuts the read short: reemit refuses to answer from the part before
# it (a host would lose the rest of the selection), names the offset in the
# file's bytes (a UTF-8 mark counted) and leaves OUT as it was.
for enc in "" --utf8; do
  "$tool" generate --entities 100000 --seed 5 $enc >"$tmp/big.txt"
  at=$(($(head -n 16532 "$tmp/big.txt" | wc -c) + 3))
  { head -c "$at" "$tmp/big.txt"; printf '\0'; tail -c +$((at + 1)) "$tmp/big.txt"; } >"$tmp/cut.txt"
  left=$(($(wc -c <"$tmp/cut.txt") - at))
  for keep in "" --keep-polylines; do
    echo keep >"$tmp/out.txt"
    set +e
    "$tool" reemit $keep "$tmp/cut.txt" "$tmp/out.txt" 2>"$tmp/err"
    rc=$?
    set -e
    [ "$rc" = 65 ] || fail "cut $enc $keep: exit $rc, want 65"
    [ "$(cat "$tmp/out.txt")" = keep ] || fail "cut $enc $keep: OUT changed"
    [ "$(cat "$tmp/err")" = "jwc-tool reemit: $tmp/cut.txt: cut short by a NUL at byte offset $at (0x$(printf %x "$at")), $left bytes not read" ] ||
      fail "cut $enc $keep: stderr '$(cat "$tmp/err")'"
  done
done
# A file cut inside its last record (no line break after it, as the host
# ends every line): refused the same way, the line named.
for enc in "" --utf8; do
  "$tool" generate --entities 200 --seed 4 --sendable $enc >"$tmp/whole.txt"
  head -c -3 "$tmp/whole.txt" >"$tmp/cutlast.txt"
  last=$(wc -l <"$tmp/whole.txt")
  for keep in "" --keep-polylines; do
    echo keep >"$tmp/out.txt"
    set +e
    "$tool" reemit $keep "$tmp/cutlast.txt" "$tmp/out.txt" 2>"$tmp/err"
    rc=$?
    set -e
    [ "$rc" = 65 ] || fail "cut last record $enc $keep: exit $rc, want 65"
    [ "$(cat "$tmp/out.txt")" = keep ] || fail "cut last record $enc $keep: OUT changed"
    grep -qF "line $last: changed: the last record has no line break" "$tmp/err" ||
      fail "cut last record $enc $keep: stderr '$(cat "$tmp/err")'"
  done
done
# Only NULs after the first one: nothing is lost, the file is answered.
{ cat "$tmp/g.txt"; printf '\0\0'; } >"$tmp/nuls.txt"
"$tool" reemit "$tmp/nuls.txt" "$tmp/o1.txt" || fail "trailing NULs: exit $?"
"$tool" reemit "$tmp/g.txt" "$tmp/o2.txt"
cmp -s "$tmp/o1.txt" "$tmp/o2.txt" || fail "trailing NULs changed the answer"
e2e_end "reemit_linux: ok"
