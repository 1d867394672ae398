#!/usr/bin/env bash
# kz28-cli.exe under Wine answers as the Linux kz28-cli, byte for byte: the
# exchange file, the settings file, the messages and the exit code, on the
# examples and on random cases (points, scales, text styles, settings; some
# refused by a check or for a zero length). The Windows side runs in one cmd
# session. Env: BUILD_DIR (Windows build), LINUX_BUILD_DIR, SOURCE_DIR,
# KZ28_WINEPREFIX; KZ28_IDENTITY_CASES (random cases, default 300),
# KZ28_IDENTITY_SEED.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
: "${BUILD_DIR:?}" "${LINUX_BUILD_DIR:?}" "${SOURCE_DIR:?}"
# shellcheck source=/dev/null
. "$SOURCE_DIR/scripts/wine-env.bash"
wine_prefix_init
lin="$LINUX_BUILD_DIR/kz28-cli"
tool="$LINUX_BUILD_DIR/jwc-tool"
win=$(winepath_w "$BUILD_DIR/kz28-cli.exe")
cases=${KZ28_IDENTITY_CASES:-300}
RANDOM=${KZ28_IDENTITY_SEED:-24}

# The pickers leave their value in R: no subshell, whose RANDOM would not
# follow the seed.
pick() {
  local a=("$@")
  R=${a[RANDOM % ${#a[@]}]}
}
point() {
  local x
  pick '' '' .5 .25 .125 .333 .7071 .05
  x="$((RANDOM % 20001 - 10000))$R"
  pick '' '' .5 .25 .125 .333 .7071 .05
  R="$x,$((RANDOM % 20001 - 10000))$R"
}
# A mostly valid value for each edit box, now and then one a check refuses.
edit() {
  if ((RANDOM % 12 == 0)); then pick '' x -1 0 1e3 '1,5' 999999; else
    case $1 in
      1) pick 1 0.5 2 2.25 10 ;;
      2 | 3) pick '' L= mm '(' 約 ;;
      4) pick 0 0.5 1 1.5 3 ;;
      5 | 6 | 9) pick 0.5 1 2 2.5 4 ;;
      7) pick 1 2 3 5 ;;
      8) pick 10 15 20 30 45 ;;
    esac
  fi
}

# new_case NAME: a folder for each side with the same host file and settings
# file; fills args with the case's --set options.
declare -a names=()
declare -A argv=() host=()
new_case() {
  mkdir -p "$tmp/lin/$1" "$tmp/win/$1"
  names+=("$1")
}

for ex in "$SOURCE_DIR"/examples/*/; do
  [ -f "$ex/JWC_TEMP.TXT" ] || continue
  name="example-$(basename "$ex")"
  new_case "$name"
  cp "$ex"/JWC_TEMP.TXT "$ex"/mr64.dat "$tmp/lin/$name/"
  argv[$name]=""
  host[$name]=$ex
done

for ((i = 0; i < cases; i++)); do
  name="random-$i"
  new_case "$name"
  point
  pts=("$R")
  if ((RANDOM % 25 == 0)); then pts+=("$R"); else point && pts+=("$R"); fi
  point && pts+=("$R")
  point && pts+=("$R")
  pick 1 1 20 50 100 250
  input=(--scale "$R" --lgrp "$((RANDOM % 16))" --lay "$((RANDOM % 16))" --col "$((RANDOM % 9 + 1))")
  ((RANDOM % 2)) && input+=(--utf8)
  if ((RANDOM % 4 == 0)); then
    free=""
    for set in "2.5 3 5" "2.5 4 5" "0 0.5" "1 2 5"; do
      # shellcheck disable=SC2086
      pick $set && free+="${free:+,}$R"
    done
    input+=(--free "$free")
  else
    input+=(--style "$((RANDOM % 10 + 1))")
  fi
  "$tool" input "${input[@]}" "${pts[@]}" >"$tmp/lin/$name/JWC_TEMP.TXT" ||
    fail "$name: jwc-tool input ${input[*]} ${pts[*]}"
  host[$name]="${input[*]} ${pts[*]}"
  # Settings as a confirmed run left them for half the cases.
  if ((RANDOM % 2)); then
    pick horizontal oblique short
    cp "$SOURCE_DIR/examples/$R/mr64.dat" "$tmp/lin/$name/"
  fi
  a=""
  # ComboBoxN:LAST, the last item's index; the text style has no default.
  for c in 1:11 2:11 3:10 4:8 5:2; do
    [ "${c%:*}" = 3 ] || ((RANDOM % 2)) || continue
    if ((RANDOM % 20)); then R=$((RANDOM % (${c#*:} + 1))); else pick -1 $((${c#*:} + 1)); fi
    a+=" ComboBox${c%:*}=$R"
  done
  for c in 1 2; do ((RANDOM % 2)) && a+=" RadioGroup$c=$((RANDOM % 4))"; done
  for c in 1 2 3 4; do ((RANDOM % 2)) && a+=" CheckBox$c=$((RANDOM % 2))"; done
  for c in 1 2 3 4 5 6 7 8 9; do ((RANDOM % 3 == 0)) && edit $c && a+=" Edit$c=$R"; done
  argv[$name]=$a
done

# Each side's run of every case; the Windows side from a batch file, in code
# page 932 as cmd reads it.
bat="$tmp/run.bat"
{
  echo '@echo off'
  for name in "${names[@]}"; do
    mkdir -p "$tmp/in/$name"
    cp -r "$tmp/lin/$name/." "$tmp/in/$name/"
    cp -r "$tmp/lin/$name/." "$tmp/win/$name/"
    d="$tmp/lin/$name"
    sets=()
    for s in ${argv[$name]}; do sets+=(--set "$s"); done
    "$lin" --dir "$d" "${sets[@]}" --ok >"$d/out" 2>"$d/err"
    echo $? >"$d/rc"
    w=$(winepath_w "$tmp/win/$name")
    line="\"$win\" --dir \"$w\""
    for s in ${argv[$name]}; do line+=" --set \"$s\""; done
    echo "$line --ok >\"$w\\out\" 2>\"$w\\err\""
    # Not "echo 2>file": cmd would read 2> as a redirection.
    echo ">\"$w\\rc\" echo %ERRORLEVEL%"
  done
  echo 'exit /b 0'
} | sed 's/$/\r/' | iconv -f UTF-8 -t CP932 >"$bat"
(cd "$tmp" && timeout 1800 "$WINE" cmd /c "$(winepath_w "$bat")") >/dev/null 2>"$tmp/wine.err" ||
  fail "the batch run: exit $? ($(grep -v fixme "$tmp/wine.err" | tail -3))"

# differs NAME DIR: what DIR's run of the case did otherwise than Linux's.
differs() {
  local l="$tmp/lin/$1" w=$2 diffs="" f
  [ -f "$w/rc" ] && tr -d '\r ' <"$w/rc" >"$w/rc.n" || : >"$w/rc.n"
  cmp -s "$l/rc" "$w/rc.n" || diffs+=" exit($(cat "$l/rc") vs $(cat "$w/rc.n"))"
  for f in JWC_TEMP.TXT mr64.dat out err; do
    [ -e "$l/$f" ] || [ -e "$w/$f" ] || continue
    cmp -s "$l/$f" "$w/$f" || diffs+=" $f"
  done
  echo "$diffs"
}

declare -A by_rc=()
same=0
for name in "${names[@]}"; do
  diffs=$(differs "$name" "$tmp/win/$name")
  if [ -n "$diffs" ]; then
    # Once, on a loaded machine, a program started from the batch run wrote
    # nothing: a case that differs runs again on its own before it fails.
    r="$tmp/again/$name"
    mkdir -p "$r"
    cp -r "$tmp/in/$name/." "$r/"
    sets=()
    for s in ${argv[$name]}; do sets+=(--set "$s"); done
    "$WINE" "$BUILD_DIR/kz28-cli.exe" --dir "$(winepath_w "$r")" "${sets[@]}" --ok >"$r/out" 2>"$r/err"
    echo $? >"$r/rc"
    again=$(differs "$name" "$r")
    if [ -z "$again" ]; then
      echo "note: $name differed in the batch run ($diffs ) and is the same run on its own"
      diffs=""
    else
      diffs=$again
    fi
  fi
  if [ -z "$diffs" ]; then
    same=$((same + 1))
    rc=$(cat "$tmp/lin/$name/rc")
    by_rc[$rc]=$((${by_rc[$rc]:-0} + 1))
  else
    fail "$name (host: ${host[$name]}; set:${argv[$name]:- nothing}): differs in$diffs"
  fi
done
summary=""
for rc in $(printf '%s\n' "${!by_rc[@]}" | sort -n); do summary+="${summary:+, }exit $rc: ${by_rc[$rc]}"; done
echo "kz28-cli identity: $same of ${#names[@]} cases byte-identical ($summary)"
[ "${by_rc[0]:-0}" -ge $((${#names[@]} / 2)) ] || fail "fewer than half the cases drew a dimension: the cases test little"
e2e_end "kz28-cli identity: ok"
