#!/usr/bin/env bash
# The Windows jwc-tool writes the same synthetic file and the same answer to
# it, byte for byte, as the Linux one.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
set -e
# shellcheck source=/dev/null
. "$SOURCE_DIR/scripts/wine-env.bash"
export WINEPREFIX="$KZ28_WINEPREFIX"
kz28_japanese_locale
win="$BUILD_DIR/jwc-tool.exe"
lin="$LINUX_BUILD_DIR/jwc-tool"
[ -x "$lin" ] || { echo "generate_wine: no Linux build to compare with, skipped"; exit 0; }

for enc in "" --utf8; do
  "$WINE" "$win" generate --entities 3000 --polylines 100 --seed 4 $enc >"$tmp/w.txt"
  "$lin" generate --entities 3000 --polylines 100 --seed 4 $enc >"$tmp/l.txt"
  cmp -s "$tmp/w.txt" "$tmp/l.txt" || fail "generate $enc differs between the targets"
  # What reemit answers: a selection that goes back unchanged.
  "$lin" generate --entities 3000 --polylines 100 --seed 4 --sendable $enc >"$tmp/s.txt"
  for keep in "" --keep-polylines; do
    "$WINE" "$win" reemit $keep "$(winepath_w "$tmp/s.txt")" "$(winepath_w "$tmp/wr.txt")"
    "$lin" reemit $keep "$tmp/s.txt" "$tmp/lr.txt"
    cmp -s "$tmp/wr.txt" "$tmp/lr.txt" || fail "reemit $enc $keep differs between the targets"
  done
done
e2e_end "generate_wine: ok"
