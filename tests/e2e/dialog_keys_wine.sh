#!/usr/bin/env bash
# The keyboard walks the controls in the dialog's tab order: a value typed or
# picked at each stop must land in the control kz28-cli sets by that name.
# Alt+Y presses OK.
. "$(dirname "$0")/wine_dialog.bash"
: "${LINUX_BUILD_DIR:?}"
CLI="$LINUX_BUILD_DIR/kz28-cli"

seed=$(mktemp -d "$KZ_WORK/seed.XXXX")
kz_input "$seed/JWC_TEMP.TXT" utf8
cp "$seed/JWC_TEMP.TXT" "$seed/input"
"$CLI" --dir "$seed" --set ComboBox3=2 --ok >/dev/null 2>&1 || true
[ -f "$seed/mr64.dat" ] || { fail "kz28-cli stored no settings file"; exit 1; }

# Tab stop by tab stop from ComboBox1: what to do there, and the same as --set.
steps=(
  "Down|ComboBox1=1" "Down Down|ComboBox2=2" "Up|ComboBox3=1" "type:7|Edit1=7" "type:A|Edit2=A"
  "type:B|Edit3=B" "type:0.7|Edit4=0.7" "Down|ComboBox4=4" "type:4|Edit7=4" "type:20|Edit8=20"
  "space|CheckBox1=1" "space|CheckBox2=1" "Up|ComboBox5=1" "Right|RadioGroup1=1" "Right|RadioGroup2=1"
  "space|CheckBox3=1" "space|CheckBox4=1" "type:1|Edit5=1" "type:3|Edit6=3" "type:4|Edit9=4"
)
sets=()
for s in "${steps[@]}"; do sets+=(--set "${s#*|}"); done

cli=$(mktemp -d "$KZ_WORK/cli.XXXX")
cp "$seed/input" "$cli/JWC_TEMP.TXT"
cp "$seed/mr64.dat" "$cli/"
"$CLI" --dir "$cli" "${sets[@]}" --ok >/dev/null 2>&1 || fail "kz28-cli refused the values"

win=$(kz_folder)
cp "$seed/input" "$win/JWC_TEMP.TXT"
cp "$seed/mr64.dat" "$win/"
kz_start "$win"
if kz_wait_windows 1 >/dev/null; then
  sleep 0.3
  kz_point
  first=1
  for s in "${steps[@]}"; do
    act=${s%%|*}
    [ "$first" = 1 ] || xdotool key Tab
    first=0
    case $act in
      type:*) xdotool type --delay 40 "${act#type:}" ;;
      *) read -ra keys <<<"$act" && xdotool key --delay 60 "${keys[@]}" ;;
    esac
  done
  kz_keys alt+y
  if kz_wait_exit "tab order"; then
    if cmp -s "$win/JWC_TEMP.TXT" "$cli/JWC_TEMP.TXT" && cmp -s "$win/mr64.dat" "$cli/mr64.dat"; then
      pass "every tab stop took its value; Alt+Y confirmed"
    else
      fail "values typed along the tab order differ from kz28-cli's"
      diff <(iconv -f UTF-8 -t UTF-8 "$win/mr64.dat" | head -22) <(head -22 "$cli/mr64.dat") >&2 || true
    fi
  fi
else
  fail "no window"
fi

# A failed check puts the focus on its control: after the box, Down picks the
# first text style right there, and Enter then goes through.
d=$(kz_folder)
kz_input "$d/JWC_TEMP.TXT" utf8
cli=$(mktemp -d "$KZ_WORK/cli.XXXX")
cp "$d/JWC_TEMP.TXT" "$cli/"
"$CLI" --dir "$cli" --set ComboBox3=0 --ok >/dev/null 2>&1 || fail "kz28-cli refused ComboBox3=0"
kz_start "$d"
if kz_wait_windows 1 >/dev/null; then
  kz_keys Return
  if kz_wait_windows 2 >/dev/null; then
    kz_keys Return
    for _ in $(seq 50); do [ "$(kz_windows | grep -c .)" = 1 ] && break; sleep 0.1; done
    kz_keys Down Return
    if kz_wait_exit "focus after check"; then
      cmp -s "$d/JWC_TEMP.TXT" "$cli/JWC_TEMP.TXT" && cmp -s "$d/mr64.dat" "$cli/mr64.dat" &&
        pass "failed check focuses its control" || fail "focus after the failed check was not on ComboBox3"
    fi
  else
    fail "no message box for the missing text style"
    kill "$KZ_PID" 2>/dev/null || true
  fi
else
  fail "no window"
fi
e2e_end
