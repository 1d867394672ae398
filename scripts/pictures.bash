# The pictures of the README, shared by scripts/make-pictures,
# scripts/output-digests and tests/e2e/render_linux.sh: what each shows, and
# the one pipeline that makes it (picture_make).
# picture_case NAME sets:
#   EXAMPLE  the example folder whose settings file (mr64.dat) the tool starts with
#   INPUT    jwc-tool input arguments: what the host writes before the tool starts
#   SETS     kz28-cli arguments that change the dialog before OK
#   SAME     1 when INPUT writes exactly the example's own exchange file
# shellcheck shell=bash disable=SC2034,SC2054
PICTURES=(horizontal oblique outside markers)

picture_case() {
  SETS=()
  SAME=1
  case $1 in
    horizontal)  # line arrows inside, value to the right
      EXAMPLE=horizontal
      INPUT=(--col 2 --style 3 0,0 100,0 100,20 120,40) ;;
    oblique)  # 1:50, extension lines parallel to P2-P3, value with unit and grouping, UTF-8
      EXAMPLE=oblique
      INPUT=(--utf8 --col 2 --scale 50 --lgrp 2 --lay 4 --font "ＭＳ 明朝" --style 3
        0,0 3000,4000 4000,4000 3400,1700) ;;
    outside)  # 4 mm between the extension lines: the arrows are turned outside
      EXAMPLE=short
      INPUT=(--col 2 --style 3 0,0 4,0 4,10 8,14) ;;
    markers)  # a filled circle and a filled triangle instead of arrows
      EXAMPLE=horizontal
      INPUT=(--col 2 --style 3 0,0 80,0 90,25 50,45)
      SETS=(--set ComboBox1=7 --set ComboBox2=6)
      SAME=0 ;;
    *) return 1 ;;
  esac
}

PICTURES_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# picture_make NAME DIR TOOL CLI: the picture NAME made in DIR as the host
# and the tool make it: host.txt is what jwc-tool input writes, JWC_TEMP.TXT
# the answer of kz28-cli --ok started with the example's settings, and
# picture.svg what jwc-tool render draws of the answer. On failure it returns
# 1 and says which step failed in PICTURE_ERROR.
picture_make() {
  local name=$1 dir=$2 tool=$3 cli=$4 rc
  PICTURE_ERROR=
  picture_case "$name" || {
    PICTURE_ERROR="no picture $name"
    return 1
  }
  mkdir -p "$dir"
  "$tool" input "${INPUT[@]}" >"$dir/host.txt" || {
    rc=$?
    PICTURE_ERROR="input exited $rc"
    return 1
  }
  cp "$dir/host.txt" "$dir/JWC_TEMP.TXT"
  cp "$PICTURES_ROOT/examples/$EXAMPLE/mr64.dat" "$dir/"
  "$cli" --dir "$dir/" "${SETS[@]}" --ok 2>"$dir/cli.err" || {
    rc=$?
    PICTURE_ERROR="kz28-cli exited $rc ($(cat "$dir/cli.err"))"
    return 1
  }
  "$tool" render "$dir/JWC_TEMP.TXT" --points "$dir/host.txt" -o "$dir/picture.svg" || {
    rc=$?
    PICTURE_ERROR="render exited $rc"
    return 1
  }
}
