# The pictures of the README, shared by scripts/make-pictures and the e2e test.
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
