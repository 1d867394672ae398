#!/usr/bin/env bash
# 通り芯 (examples/torishin), the guide's example of creating entities, as a
# library user builds it: against the installed package alone. At 1:100,
# 1:50 and on a layer group of another scale than the rest, the circles,
# the labels centred in them and the dimension values are read back from
# the answer; every refusal leaves the host's file as it was.
# Env: BUILD_DIR, SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt"; }

prefix="$tmp/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$tmp/install.log" || fail "install: $(tail -3 "$tmp/install.log")"
tool="$prefix/bin/jwc-tool"
app="$tmp/torishin-build"
cmake -S "$SOURCE_DIR/examples/torishin" -B "$app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_COMPILER=$(cache CMAKE_CXX_COMPILER)" "-DCMAKE_CXX_FLAGS=$(cache CMAKE_CXX_FLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(cache CMAKE_EXE_LINKER_FLAGS)" \
  "-DCMAKE_CXX_COMPILER_LAUNCHER=$(cache CMAKE_CXX_COMPILER_LAUNCHER)" -DCMAKE_PREFIX_PATH="$prefix" \
  >"$tmp/cfg.log" 2>&1 && cmake --build "$app" >"$tmp/build.log" 2>&1 || {
  echo "FAIL: torishin build: $(tail -5 "$tmp/build.log" "$tmp/cfg.log")"
  exit 1
}
torishin="$app/torishin"

# check FILE SCALE X Y BAYS...: the answer for point (X, Y) at SCALE, in
# paper sizes: axes 40 mm in lt5, circles 5 mm in radius at their ends,
# labels of 4 mm centred in them (advance 4 mm for X1 … X9), a dimension per
# bay 8 mm below with its value 2.5 mm high, centred, 1 mm above its line.
check() {
  python3 - "$@" <<'EOF_PY'
import sys
path, s, x, y = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
bays = [float(b) for b in sys.argv[5:]]
lines = open(path, encoding="cp932", newline="").read().split("\r\n")
assert lines[-1] == "", "not CR LF to the end"
lines = lines[:-1]
at = [x]
for b in bays:
    at.append(at[-1] + b)
near = lambda a, b: abs(a - b) <= 1e-9 * max(1.0, abs(b))
def nums(l, skip=0):
    return [float(v) for v in l.split()[skip:]]
def fail(what):
    sys.exit(what + ":\n" + "\n".join(lines))
axes = [nums(l) for i, l in enumerate(lines)
        if len(l.split()) == 4 and l[0] in "-0123456789" and lines[i - 1] != "msg"]
circles = [nums(l, 1) for l in lines if l.startswith("ci ")]
labels = [l for l in lines if l.startswith("ch ")]
dims = [i for i, l in enumerate(lines) if l == "msg"]
if len(axes) != len(at) or any(not all(near(a, b) for a, b in zip(ax, [c, y, c, y + 40 * s]))
                                for ax, c in zip(axes, at)):
    fail("axes")
if lines[lines.index(next(l for l in lines if l[0] in "-0123456789")) - 1] != "lt5":
    fail("the axes are not a chain line (lt5)")
r = 5 * s
if len(circles) != len(at) or any(not (near(c[0], a) and near(c[1], y + 40 * s + r) and near(c[2], r))
                                   for c, a in zip(circles, at)):
    fail("circles of 10 mm across on paper")
if "cn0 4 4 0 3" not in lines or "cc0" not in lines:
    fail("the labels' style")
for i, (l, a) in enumerate(zip(labels, at)):
    w = l.split()
    if w[5] != '"X%d' % (i + 1) or not near(float(w[1]), a - 2 * s) or not near(float(w[2]), y + 40 * s + r - 2 * s):
        fail("label %d not centred in its circle" % (i + 1))
if len(dims) != len(bays) or lines[dims[0] - 1] != "cn0 2.5 2.5 0 3":
    fail("dimensions, in the value's style")
for k, i in enumerate(dims):
    ln, cs = nums(lines[i + 1]), lines[i + 2].split(" ", 5)
    value = cs[5][1:]
    dy = y - 8 * s
    if not all(near(a, b) for a, b in zip(ln, [at[k], dy, at[k + 1], dy])):
        fail("dimension line %d" % k)
    if float(value) != bays[k]:
        fail("dimension value %d: %s" % (k, value))
    advance = len(value) * 2.5 / 2 * s
    if not (near(float(cs[1]), (at[k] + at[k + 1]) / 2 - advance / 2) and near(float(cs[2]), dy + s)):
        fail("dimension value %d not centred above its line" % k)
EOF_PY
}

# run NAME INPUT-ARGS...: the host's file by jwc-tool input, then torishin on it
run() {
  local name=$1
  shift
  mkdir -p "$tmp/$name"
  "$tool" input --col 3 "$@" >"$tmp/$name/JWC_TEMP.TXT" || fail "$name: jwc-tool input"
  cp "$tmp/$name/JWC_TEMP.TXT" "$tmp/$name/host.txt"
}
for s in 100 50; do
  run "s$s" --scale "$s" 1000,2000 - - -
  "$torishin" --dir "$tmp/s$s" --bays 6000,6000,4500 2>"$tmp/err" || fail "1:$s: exit $? ($(cat "$tmp/err"))"
  check "$tmp/s$s/JWC_TEMP.TXT" "$s" 1000 2000 6000 6000 4500 || fail "1:$s"
  "$tool" render "$tmp/s$s/JWC_TEMP.TXT" --points "$tmp/s$s/host.txt" -o "$tmp/s$s/answer.svg" ||
    fail "1:$s: render"
  [ "$(grep -c 'class="dim-value"' "$tmp/s$s/answer.svg")" = 3 ] && grep -q '>X4</text>' "$tmp/s$s/answer.svg" &&
    [ "$(grep -c 'class="ipoint"' "$tmp/s$s/answer.svg")" = 1 ] || fail "1:$s: render: not the values, labels and point"
done
# Layer group 3 at 1:50, the rest at 1:100, and the default bays; the host's
# own style the free one: sent again at the end.
run group --scale 100 --scale 3=50 --lgrp 3 --free 3,3,0,4 -250.5,0 - - -
"$torishin" --dir "$tmp/group" 2>"$tmp/err" || fail "group 3: exit $? ($(cat "$tmp/err"))"
check "$tmp/group/JWC_TEMP.TXT" 50 -250.5 0 6000 6000 6000 || fail "group 3 at 1:50"
a=$(iconv -f CP932 -t UTF-8 "$tmp/group/JWC_TEMP.TXT" | tr -d '\r')
[ "$(head -1 <<<"$a")" = lg3 ] && [ "$(tail -1 <<<"$a")" = 'cn0 3 3 0 4' ] || fail "group 3: not on lg3, or the host's style not restored"
# A font the host did not send: none is written.
printf 'hs 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\ncn1\r\nhp1 0 0\r\n' >"$tmp/nofont.txt"
mkdir -p "$tmp/nofont" && cp "$tmp/nofont.txt" "$tmp/nofont/JWC_TEMP.TXT"
"$torishin" --dir "$tmp/nofont" --bays 1e-5 2>"$tmp/err" || fail "no font: exit $? ($(cat "$tmp/err"))"
grep -q '^cn"\$' "$tmp/nofont/JWC_TEMP.TXT" && fail "no host font, yet a font command"
grep -q '^cs [-0-9.E]* -7 1 0 "1E-5.$' "$tmp/nofont/JWC_TEMP.TXT" || fail "a bay of 1e-5: $(grep cs "$tmp/nofont/JWC_TEMP.TXT")"

# Refusals: the host's file stays as it was, so the host draws nothing.
refuse() {  # NAME EXIT MESSAGE [ARGS...]: runs torishin on $tmp/NAME/JWC_TEMP.TXT
  local d="$tmp/$1" rc want=$2 message=$3
  shift 3
  cp "$d/JWC_TEMP.TXT" "$d/before"
  "$torishin" --dir "$d" "$@" 2>"$tmp/err"
  rc=$?
  [ $rc = "$want" ] && grep -qF -- "$message" "$tmp/err" || fail "${d##*/}: exit $rc, '$(cat "$tmp/err")'"
  cmp -s "$d/JWC_TEMP.TXT" "$d/before" || fail "${d##*/}: the file was written"
}
refuse s100 1 '回答済み'
run nopoint - 5,5 - -
refuse nopoint 1 '1点目'
run selection --entity '0 0 10 0' 5,5 - - -
refuse selection 1 '選択せず'
run paper --entity bz 5,5 - - -
refuse paper 1 'bz'
run huge 5,5 - - -
refuse huge 65 '大きすぎて' --bays 1e308,1e308
run cut 5,5 - - -
printf '\0\r\n' >>"$tmp/cut/JWC_TEMP.TXT"
refuse cut 65 'NUL'
for bad in 0 -5 1,,2 6000,x nan ''; do
  "$torishin" --dir "$tmp/cut" --bays "$bad" 2>/dev/null
  [ $? = 64 ] || fail "--bays '$bad' not a usage error"
done
"$torishin" --dir "$tmp/cut" --bays "$(printf '1,%.0s' {1..26})1" 2>/dev/null
[ $? = 64 ] || fail "27 bays not a usage error"
"$torishin" --dir "$tmp/no-such-folder" 2>/dev/null
[ $? = 1 ] || fail "no host file: not 1"

# The launcher: code page 932, CR LF, one point, no selection.
f="$app/torishin.bat"
text=$(iconv -f CP932 -t UTF-8 "$f") || fail "torishin.bat is not code page 932"
[ "$(grep -c $'\r$' "$f")" = "$(wc -l <"$f")" ] || fail "torishin.bat: not CR LF throughout"
for directive in 'REM #jww' 'REM #cd' 'REM #1 ' 'REM #e'; do
  grep -q "^$directive" <<<"$text" || fail "torishin.bat lacks $directive"
done
grep -q '^REM #h' <<<"$text" && fail "torishin.bat asks for a selection"
grep -qF 'torishin.exe" --bays 6000,6000,4500' <<<"$text" || fail "torishin.bat: not the bays"

e2e_end "torishin e2e: all passed"
