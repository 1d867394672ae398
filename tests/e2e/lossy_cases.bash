# Selections that cannot go back to the host unchanged, shared by the tests
# of the tools that send a selection back (jwc-tool reemit, 範囲枠, relayer):
# each must refuse them, name the entity, and leave the files alone.
# shellcheck shell=bash
#
# One case a line: name|records (";" between them, after a clean line)|where
# where: "E POS KIND" for the entity at EntNo position POS of kind KIND, or
# "L LINE" for the file's line LINE (jwc-tool input writes 16 lines before
# the selection), the first thing the tool must name.
LOSSY_CASES=(
  "short line|0 0 10 0;5 5 5 5|E 1 1"
  "zero radius|0 0 10 0;ci 3 3 0|E 1 2"
  "negative radius|0 0 10 0;ci 3 3 -1|E 1 2"
  "flat arc|0 0 10 0;ci 0 0 5 0 90 0 0|E 1 3"
  "empty text|0 0 10 0;ch 0 0 1 0 \"|E 1 4"
  "blank text|0 0 10 0;ch 0 0 1 0 \"   |E 1 4"
  "text without direction|0 0 10 0;ch 0 0 0 0 \"abc|E 1 4"
  "zero-length dimension|0 0 10 0;msg;3 3 3 3;cs 3 4 1 0 \"0|E 1 7"
  "blank dimension value|0 0 10 0;msg;0 0 10 0;cs 5 1 1 0 \"|E 1 7"
  "flags of a dimension's line|0 0 10 0;z1;msg;0 0 10 0;cs 5 1 1 0 \"10|E 1 7"
  "z4 beside z5|0 0 10 0;z4;z5;0 0 0 10|E 1 1"
  "marker code 12|0 0 10 0;pt 1 1 1 0 12|E 1 6"
  "solid of equal points|0 0 10 0;sl 1 1 1 1 1 1 1 1|E 1 9"
  "ring inner = outer|0 0 10 0;so 0 0 5 1 0 0 90 5|E 1 14"
  "block|0 0 10 0;BL 10 10 \"door|E 1 8"
  "unknown record|0 0 10 0;BL 0 0|L 18"
  "dimension line without its value|0 0 10 0;msg;0 0 10 0;#|L 19"
  "number past 15 digits|0 0 10 0;0 0 1.7976931348623157E308 0|E 1 1"
  "font name over 33 units|0 0 10 0;cn\"\$0123456789012345678901234567890123;ch 0 0 1 0 \"ab|E 1 4"
)

# lossy_case CASE: sets CASE_NAME, CASE_RECORDS (an array of --entity
# arguments for jwc-tool input) and CASE_WHERE.
lossy_case() {
  local records
  IFS='|' read -r CASE_NAME records CASE_WHERE <<<"$1"
  CASE_RECORDS=()
  local r
  IFS=';' read -ra parts <<<"$records"
  for r in "${parts[@]}"; do CASE_RECORDS+=(--entity "$r"); done
}
