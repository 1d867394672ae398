#!/usr/bin/env bash
# jwc-tool generate and reemit as a user runs them: a file sent back is a
# fixed point, polylines stay one block each, and usage errors exit 64.
set -euo pipefail
tool="$BUILD_DIR/jwc-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"

for enc in "" --utf8; do
  "$tool" generate --entities 5000 --polylines 200 --seed 9 $enc >"$work/g.txt"
  "$tool" generate --entities 5000 --polylines 200 --seed 9 $enc | cmp -s - "$work/g.txt" || fail "generate $enc is not deterministic"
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
e2e_end "reemit_linux: ok"
