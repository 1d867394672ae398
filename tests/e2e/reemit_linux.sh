#!/usr/bin/env bash
# jwc-tool generate and reemit as a user runs them: a file sent back is a
# fixed point, polylines stay one block each, a selection that cannot go
# back unchanged is refused, and usage errors exit 64.
set -euo pipefail
tool="$BUILD_DIR/jwc-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
# shellcheck source=tests/e2e/lossy_cases.bash
. "$(dirname "$0")/lossy_cases.bash"

for enc in "" --utf8; do
  "$tool" generate --entities 5000 --polylines 200 --seed 9 --sendable $enc >"$work/g.txt"
  "$tool" generate --entities 5000 --polylines 200 --seed 9 --sendable $enc | cmp -s - "$work/g.txt" ||
    fail "generate $enc is not deterministic"
  for keep in "" --keep-polylines; do
    "$tool" reemit $keep "$work/g.txt" "$work/r1.txt"
    "$tool" reemit $keep "$work/r1.txt" "$work/r2.txt"
    cmp -s "$work/r1.txt" "$work/r2.txt" || fail "reemit $enc $keep of its own output changed it"
    blocks=$(grep -c $'^pl\r$' "$work/r1.txt" || true)
    ends=$(grep -c $'^#\r$' "$work/r1.txt" || true)
    if [ -n "$keep" ]; then want=200; else want=0; fi
    [ "$blocks" = "$want" ] && [ "$ends" = "$want" ] || fail "reemit $enc $keep: $blocks pl / $ends # blocks, want $want"
  done
  if [ -n "$enc" ]; then
    head -c 3 "$work/r1.txt" | od -An -tx1 | grep -q 'ef bb bf' || fail "UTF-8 input not answered in UTF-8"
  fi
done

# Polyline blocks come after every other entity.
"$tool" reemit --keep-polylines "$work/g.txt" "$work/r.txt"
first_pl=$(grep -n $'^pl\r$' "$work/r.txt" | head -1 | cut -d: -f1)
last_other=$(grep -n -E $'^(ci|pt|sl|sc|se|so|sg|msg|c[hvsroptkz2]) ' "$work/r.txt" | tail -1 | cut -d: -f1)
[ "$first_pl" -gt "$last_other" ] || fail "a polyline block before another entity"

# What the writer's rules leave out or change: refused with 65, the first
# such entity named, OUT as it was; both ways of sending back.
for c in "${LOSSY_CASES[@]}"; do
  lossy_case "$c"
  "$tool" input "${CASE_RECORDS[@]}" 1,1 0,0 0,0 0,0 >"$work/lossy.txt" || fail "$CASE_NAME: input"
  read -r kind a b <<<"$CASE_WHERE"
  if [ "$kind" = E ]; then want="entity $a (kind $b, "; else want="line $a: "; fi
  for keep in "" --keep-polylines; do
    echo keep >"$work/out.txt"
    set +e
    "$tool" reemit $keep "$work/lossy.txt" "$work/out.txt" 2>"$work/err"
    rc=$?
    set -e
    [ "$rc" = 65 ] && grep -qF "lossy.txt: $want" "$work/err" && grep -q 'nothing written' "$work/err" ||
      fail "$CASE_NAME $keep: exit $rc, '$(cat "$work/err")'"
    [ "$(cat "$work/out.txt")" = keep ] || fail "$CASE_NAME $keep: OUT changed"
  done
done
# The issue's own examples: one line of three kept, and a generated file with
# blocks and blank dimension values.
"$tool" input --entity "5 5 5 5" --entity "0 0 10 0" --entity "ci 3 3 0" 1,1 0,0 0,0 0,0 >"$work/three.txt"
"$tool" generate --entities 5000 --seed 11 >"$work/g11.txt"
for f in three g11; do
  set +e
  "$tool" reemit "$work/$f.txt" "$work/$f.out" 2>"$work/$f.err"
  rc=$?
  set -e
  [ "$rc" = 65 ] && [ ! -e "$work/$f.out" ] || fail "$f: exit $rc, $(cat "$work/$f.err")"
done
grep -qF 'three.txt: entity 0 (kind 1, line 0): left out: a line shorter than 1e-10; 2 in all' "$work/three.err" ||
  fail "three: $(cat "$work/three.err")"
grep -qF 'g11.txt: entity 38 (kind 8, block 0): left out: a block insertion' "$work/g11.err" ||
  fail "g11: $(cat "$work/g11.err")"

for args in "generate" "generate --entities" "generate --entities 5 --polylines 5" "generate --entities 5 --x" \
  "reemit" "reemit $work/g.txt" "reemit --bogus $work/g.txt $work/o.txt" "reemit a b c"; do
  set +e
  "$tool" $args >/dev/null 2>"$work/err"
  rc=$?
  set -e
  [ "$rc" = 64 ] || fail "'$args' exited $rc, want 64"
  [ -s "$work/err" ] || fail "'$args' printed no usage message"
done
[ ! -e "$work/o.txt" ] || fail "a usage error wrote a file"

set +e
"$tool" reemit "$work/missing.txt" "$work/o.txt" 2>/dev/null
rc=$?
set -e
[ "$rc" = 66 ] || fail "missing input exited $rc, want 66"
[ ! -e "$work/o.txt" ] || fail "missing input wrote a file"
# A NUL cuts the read short: reemit refuses to answer from the part before
# it (a host would lose the rest of the selection), names the offset in the
# file's bytes (a UTF-8 mark counted) and leaves OUT as it was.
for enc in "" --utf8; do
  "$tool" generate --entities 100000 --seed 5 $enc >"$work/big.txt"
  at=$(($(head -n 16532 "$work/big.txt" | wc -c) + 3))
  { head -c "$at" "$work/big.txt"; printf '\0'; tail -c +$((at + 1)) "$work/big.txt"; } >"$work/cut.txt"
  left=$(($(wc -c <"$work/cut.txt") - at))
  for keep in "" --keep-polylines; do
    echo keep >"$work/out.txt"
    set +e
    "$tool" reemit $keep "$work/cut.txt" "$work/out.txt" 2>"$work/err"
    rc=$?
    set -e
    [ "$rc" = 65 ] || fail "cut $enc $keep: exit $rc, want 65"
    [ "$(cat "$work/out.txt")" = keep ] || fail "cut $enc $keep: OUT changed"
    [ "$(cat "$work/err")" = "jwc-tool reemit: $work/cut.txt: cut short by a NUL at byte offset $at (0x$(printf %x "$at")), $left bytes not read" ] ||
      fail "cut $enc $keep: stderr '$(cat "$work/err")'"
  done
done
# Only NULs after the first one: nothing is lost, the file is answered.
{ cat "$work/g.txt"; printf '\0\0'; } >"$work/nuls.txt"
"$tool" reemit "$work/nuls.txt" "$work/o1.txt" || fail "trailing NULs: exit $?"
"$tool" reemit "$work/g.txt" "$work/o2.txt"
cmp -s "$work/o1.txt" "$work/o2.txt" || fail "trailing NULs changed the answer"
e2e_end "reemit_linux: ok"
