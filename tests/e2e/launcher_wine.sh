#!/usr/bin/env bash
# The launcher batch file as Jw_cad runs it: cmd starts kz28.exe from the
# batch file's own folder and returns only after the dialog has ended.
. "$(dirname "$0")/wine_dialog.bash"
: "${LINUX_BUILD_DIR:?}"
# kz28r.bat is the same launcher with the host's repeat directive.
for BAT in "$BUILD_DIR/dist/kz28.bat" "$BUILD_DIR/dist/kz28r.bat"; do
  # The host reads the batch file in code page 932 with CR LF line ends.
  if [ ! -f "$BAT" ]; then
    fail "no $BAT"
    exit 1
  fi
  text=$(iconv -f CP932 -t UTF-8 "$BAT") || fail "batch file is not code page 932"
  [ "$(grep -c $'\r$' "$BAT")" = "$(wc -l <"$BAT")" ] && [ "$(tail -c 2 "$BAT" | od -An -c | tr -d ' ')" = '\r\n' ] ||
    fail "batch file lines do not all end with CR LF"
  for directive in 'REM #jww' 'REM #cd' 'REM #zw' 'REM #1 ' 'REM #2' 'REM #3' 'REM #4 ' 'REM #e'; do
    grep -q "^$directive" <<<"$text" || fail "batch file lacks $directive"
  done
  head -1 <<<"$text" | grep -q '^REM [^#]' || fail "batch file's first line is not its memo"
  # Point 4 is where the value's text begins, not where its underline does.
  grep -q '^REM #4 .*文字の左下' <<<"$text" || fail "${BAT##*/}: the prompt for point 4 is not the text's lower left"
  pass "${BAT##*/}: code page 932, CR LF, directives"
done
grep -q '^REM #hr' "$BUILD_DIR/dist/kz28r.bat" || fail "kz28r.bat does not repeat"
grep -q '^REM #h' "$BUILD_DIR/dist/kz28.bat" && fail "kz28.bat asks for a selection or a repeat"

d=$(kz_folder)
cp "$BUILD_DIR/dist/kz28.bat" "$BUILD_DIR/dist/kz28r.bat" "$d/"
kz_input "$d/JWC_TEMP.TXT" cp932
cli=$(mktemp -d "$KZ_WORK/cli.XXXX")
cp "$d/JWC_TEMP.TXT" "$cli/"
"$LINUX_BUILD_DIR/kz28-cli" --dir "$cli" --set ComboBox3=0 --ok >/dev/null 2>&1 || true
cp "$d/JWC_TEMP.TXT" "$cli/"  # the settings stay; the exchange file is the host's again
"$LINUX_BUILD_DIR/kz28-cli" --dir "$cli" --ok >/dev/null 2>&1 || true
cp "$cli/mr64.dat" "$d/" 2>/dev/null || fail "kz28-cli stored no settings file"

cp "$d/JWC_TEMP.TXT" "$d/host.txt"
# From another working folder, as the host may be anywhere; cmd reads both
# launchers alike (the host's directives are remarks to it).
for bat in kz28.bat kz28r.bat; do
  cp "$d/host.txt" "$d/JWC_TEMP.TXT"
  (cd "$KZ_WORK" && exec timeout 120 "$WINE" cmd /c "$(winepath_w "$d/$bat")") >/dev/null 2>&1 &
  KZ_PID=$!
  if kz_wait_windows 1 >/dev/null; then
    sleep 1
    kill -0 "$KZ_PID" 2>/dev/null || fail "$bat: cmd returned while the dialog was still open"
    kz_keys Return
    kz_wait_exit "$bat" || true
    cmp -s "$d/JWC_TEMP.TXT" "$cli/JWC_TEMP.TXT" || fail "$bat: the run did not answer in the batch file's folder"
    pass "$bat waits for kz28.exe, which works in its own folder"
  else
    fail "$bat started no dialog"
  fi
done
e2e_end
