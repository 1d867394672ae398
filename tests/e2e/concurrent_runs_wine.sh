#!/usr/bin/env bash
# Two kz28-cli.exe on one folder at once, as when a user starts the tool
# twice or a scanner opens the fresh answer: whichever writes first, the
# exchange file is never gone and always holds a whole answer. Pairs are
# counted, never timed; how long a run waits for the other is its own
# business, so a run that gave up writing (73, 74) is told, not failed.
# Env: BUILD_DIR (Windows build), SOURCE_DIR, KZ28_WINEPREFIX; KZ28_PAIRS
# (60) pairs.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
# shellcheck source=/dev/null
. "$SOURCE_DIR/scripts/wine-env.bash"
wine_prefix_init
cli="$BUILD_DIR/kz28-cli.exe"
pairs=${KZ28_PAIRS:-60}
request="$SOURCE_DIR/examples/oblique/JWC_TEMP.TXT"
settings="$SOURCE_DIR/examples/oblique/mr64.dat"
mkdir "$tmp/w"
dir=$(winepath_w "$tmp/w")

# The answer one run alone gives.
cp "$request" "$settings" "$tmp/w/"
"$WINE" "$cli" --dir "$dir" --ok >/dev/null 2>&1 || fail "one run: exit $?"
cp "$tmp/w/JWC_TEMP.TXT" "$tmp/answer"
grep -q '^cs ' "$tmp/answer" || fail "one run: no value text in the answer"

gone=0 other=0 whole=0 found=0 unwritten=0
for i in $(seq "$pairs"); do
  cp "$request" "$settings" "$tmp/w/"
  "$WINE" "$cli" --dir "$dir" --ok >"$tmp/a.out" 2>&1 &
  a=$!
  "$WINE" "$cli" --dir "$dir" --ok >"$tmp/b.out" 2>&1 &
  b=$!
  wait "$a"
  rca=$?
  wait "$b"
  rcb=$?
  said=$(cat "$tmp/a.out" "$tmp/b.out")
  # The second to read finds the first one's answer (66) or the request.
  for rc in "$rca" "$rcb"; do
    case $rc in
      0) ;;
      66) found=$((found + 1)) ;;
      73 | 74) unwritten=$((unwritten + 1)) ;;
      *) fail "pair $i: exit $rca and $rcb: $said" ;;
    esac
  done
  [ "$rca" = 0 ] || [ "$rcb" = 0 ] || fail "pair $i: neither run answered (exit $rca and $rcb): $said"
  if [ ! -e "$tmp/w/JWC_TEMP.TXT" ]; then
    gone=$((gone + 1))
    fail "pair $i: JWC_TEMP.TXT gone (exit $rca and $rcb): $said"
  elif ! cmp -s "$tmp/w/JWC_TEMP.TXT" "$tmp/answer"; then
    other=$((other + 1))
    fail "pair $i: JWC_TEMP.TXT is not the whole answer (exit $rca and $rcb): $said"
  else
    whole=$((whole + 1))
  fi
done
echo "concurrent runs: $whole of $pairs pairs left the whole answer, $gone none, $other another file;" \
  "$found runs found the other's answer, $unwritten could not write theirs"
compgen -G "$tmp/w/*.tmp*" >/dev/null && fail "temporary files left: $(ls "$tmp/w")"

e2e_end "concurrent runs wine e2e: all passed"
