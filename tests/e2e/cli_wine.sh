#!/usr/bin/env bash
# kz28-cli.exe under Wine: Japanese arguments arrive whole, output is UTF-8
# without CR, the exit codes are those of the Linux build.
# Env: BUILD_DIR (Windows build), SOURCE_DIR, KZ28_WINEPREFIX.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
# shellcheck source=/dev/null
. "$SOURCE_DIR/scripts/wine-env.bash"
wine_prefix_init
cli="$BUILD_DIR/kz28-cli.exe"
dir=$(winepath_w "$tmp")

cp "$SOURCE_DIR/examples/oblique/"* "$tmp/"
out=$("$WINE" "$cli" --dir "$dir" --set Edit2=' 接頭　' --set Edit3='𠮷' --show 2>&1)
rc=$?
[ "$rc" = 0 ] || fail "show: exit $rc"
grep -qxF 'Edit2= 接頭　' <<<"$out" || fail "show: Edit2 not whole: $out"
grep -qxF 'Edit3=𠮷' <<<"$out" || fail "show: surrogate pair lost"
grep -qxF 'ComboBox3.item0=現在の文字種(No3)' <<<"$out" || fail "show: style list"
grep -q $'\r' <<<"$out" && fail "show: CR in output"

# A full disk behind standard output is told with the system's words.
err=$("$WINE" "$cli" --dir "$dir" --show 2>&1 >/dev/full)
rc=$?
[ "$rc" = 74 ] && grep -q '^kz28-cli: cannot write standard output: .' <<<"$err" || fail "show > /dev/full: exit $rc, '$err'"

err=$("$WINE" "$cli" --dir "$dir" --set Edit8=180 2>&1 >/dev/null)
rc=$?
[ "$rc" = 2 ] && [ "$err" = $'矢印の角度を入力して下さい\nfocus: Edit8' ] || fail "check: exit $rc, '$err'"
cmp -s "$tmp/JWC_TEMP.TXT" "$SOURCE_DIR/examples/oblique/JWC_TEMP.TXT" || fail "check: exchange file changed"

"$WINE" "$cli" --dir "$dir" --set Nope=1 >/dev/null 2>&1
rc=$?
[ "$rc" = 64 ] || fail "usage: exit $rc"

"$WINE" "$cli" --dir "$dir" --ok >/dev/null 2>&1
rc=$?
[ "$rc" = 0 ] || fail "ok: exit $rc"
head -c 3 "$tmp/JWC_TEMP.TXT" | cmp -s - <(printf '\xef\xbb\xbf') || fail "ok: answer not in UTF-8 with BOM"
grep -q '^cs 3400 1700 ' "$tmp/JWC_TEMP.TXT" || fail "ok: no value text in the answer"

e2e_end "cli wine e2e: all passed"
