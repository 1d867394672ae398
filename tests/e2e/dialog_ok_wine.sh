#!/usr/bin/env bash
# Enter in the real dialog with stored settings writes exactly what kz28-cli
# writes for the same folder: exchange file and settings file, byte for byte.
# Also saves a screenshot of the dialog in the build folder.
. "$(dirname "$0")/wine_dialog.bash"
: "${LINUX_BUILD_DIR:?}"
CLI="$LINUX_BUILD_DIR/kz28-cli"

inputs=()
while IFS= read -r f; do inputs+=("$f"); done < <(
  find "$SOURCE_DIR/examples" -type f -iname 'JWC_TEMP.TXT' 2>/dev/null | sort)
kz_input "$KZ_WORK/utf8.txt" utf8
kz_input "$KZ_WORK/cp932.txt" cp932
inputs+=("$KZ_WORK/utf8.txt" "$KZ_WORK/cp932.txt")

shot_taken=0
for input in "${inputs[@]}"; do
  name=${input#"$SOURCE_DIR/"}
  name=${name#"$KZ_WORK/"}
  # An example brings its own settings file; the generated inputs get one as
  # a confirmed run leaves it, with a Japanese prefix that must survive the
  # edit box and both encodings.
  seed=$(mktemp -d "$KZ_WORK/seed.XXXX")
  if [ -f "$(dirname "$input")/mr64.dat" ]; then
    cp "$(dirname "$input")/mr64.dat" "$seed/"
  else
    cp "$input" "$seed/JWC_TEMP.TXT"
    "$CLI" --dir "$seed" --set ComboBox3=1 --set Edit2=約 --set CheckBox1=1 --set RadioGroup1=1 \
      --set ComboBox2=3 --ok >/dev/null 2>&1 || true
  fi
  [ -f "$seed/mr64.dat" ] || { fail "$name: no settings file to start from"; continue; }

  cli=$(mktemp -d "$KZ_WORK/cli.XXXX")
  cp "$input" "$cli/JWC_TEMP.TXT"
  cp "$seed/mr64.dat" "$cli/"
  cli_rc=0
  "$CLI" --dir "$cli" --ok >/dev/null 2>&1 || cli_rc=$?

  win=$(kz_folder)
  cp "$input" "$win/JWC_TEMP.TXT"
  cp "$seed/mr64.dat" "$win/"
  kz_start "$win"
  if ! kz_wait_windows 1 >/dev/null; then
    fail "$name: no window titled with the application title"
    kz_wait_exit "$name" || true
    continue
  fi
  if [ "$shot_taken" = 0 ]; then
    sleep 0.5
    kz_screenshot kz28-dialog.png
    shot_taken=1
  fi
  kz_keys Return
  kz_wait_exit "$name" || continue
  # A drawn dimension rewrites the exchange file; only a refused one (exit 3) leaves it.
  if [ "$cli_rc" = 0 ] && cmp -s "$win/JWC_TEMP.TXT" "$input"; then
    fail "$name: OK wrote no commands"
  elif cmp -s "$win/JWC_TEMP.TXT" "$cli/JWC_TEMP.TXT" && cmp -s "$win/mr64.dat" "$cli/mr64.dat"; then
    pass "$name: same exchange and settings files as kz28-cli"
  else
    fail "$name: kz28.exe and kz28-cli wrote different files"
    diff <(od -c "$win/JWC_TEMP.TXT") <(od -c "$cli/JWC_TEMP.TXT") | head -10 >&2 || true
    diff <(od -c "$win/mr64.dat") <(od -c "$cli/mr64.dat") | head -10 >&2 || true
  fi
done

# A dimension of zero length: the construction's own box appears while the
# window still shows its progress; after it the exchange file is as the host
# wrote it, and the settings are stored as kz28-cli stores them.
zero=$(mktemp -d "$KZ_WORK/zero.XXXX")
kz_input "$zero/JWC_TEMP.TXT" cp932
sed -i 's/^hp2 100 0/hp2 0 0/' "$zero/JWC_TEMP.TXT"
cp "$zero/JWC_TEMP.TXT" "$zero/input"
"$CLI" --dir "$zero" --set ComboBox3=0 --ok >/dev/null 2>&1 || true  # leaves mr64.dat
cli=$(mktemp -d "$KZ_WORK/cli.XXXX")
cp "$zero/input" "$cli/JWC_TEMP.TXT"
cp "$zero/mr64.dat" "$cli/"
cli_rc=0
"$CLI" --dir "$cli" --ok >/dev/null 2>&1 || cli_rc=$?
[ "$cli_rc" = 3 ] || fail "zero length: kz28-cli exit $cli_rc, not 3"
win=$(kz_folder)
cp "$zero/input" "$win/JWC_TEMP.TXT"
cp "$zero/mr64.dat" "$win/"
kz_start "$win"
if kz_wait_windows 1 >/dev/null; then
  kz_keys Return
  if kz_wait_windows 2 >/dev/null; then
    sleep 0.3
    kz_screenshot kz28-zero-length.png
    kz_keys Return
    if kz_wait_exit "zero length"; then
      cmp -s "$win/JWC_TEMP.TXT" "$zero/input" || fail "zero length: exchange file changed"
      cmp -s "$win/mr64.dat" "$cli/mr64.dat" || fail "zero length: settings differ from kz28-cli's"
      pass "zero length: message box, exchange file untouched, settings stored"
    fi
  else
    fail "zero length: no message box"
    kill "$KZ_PID" 2>/dev/null || true
  fi
else
  fail "zero length: no window"
fi
e2e_end
