#!/usr/bin/env bash
# docs/library.md cannot go stale: every C++ or CMake block in it names its
# source with a line "<!-- snippet: FILE NAME -->" just above the fence, and
# must equal the lines between "[start:NAME]" and "[end:NAME]" in FILE (a
# compiled file of examples/), less their common indentation.
# Env: SOURCE_DIR. With --fill, rewrites the blocks from their sources.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
guide="$SOURCE_DIR/docs/library.md"

# region FILE NAME: the marked lines, dedented; status 1 when not marked once
region() {
  awk -v name="$2" '
    index($0, "[end:" name "]") { inside = 0; closed++ }
    inside { lines[n++] = $0 }
    index($0, "[start:" name "]") { inside = 1; opened++ }
    END {
      if (opened != 1 || closed != 1 || n == 0) exit 1
      cut = -1
      for (i = 0; i < n; i++) {
        if (lines[i] ~ /^[ \t]*$/) continue
        match(lines[i], /^ */)
        if (cut < 0 || RLENGTH < cut) cut = RLENGTH
      }
      for (i = 0; i < n; i++) print substr(lines[i], cut + 1)
    }' "$1"
}

blocks=0
source_file="" source_name="" lang="" body="" inside=0 lineno=0
out=""
while IFS= read -r line || [ -n "$line" ]; do
  lineno=$((lineno + 1))
  if [ "$inside" = 0 ] && [[ "$line" =~ ^\<\!--\ snippet:\ ([^ ]+)\ ([^ ]+)\ --\>$ ]]; then
    source_file=${BASH_REMATCH[1]} source_name=${BASH_REMATCH[2]}
  elif [ "$inside" = 0 ] && [[ "$line" =~ ^\`\`\`(.*)$ ]]; then
    inside=1 lang=${BASH_REMATCH[1]} body="" start=$lineno
    out+="$line"$'\n'
    continue
  elif [ "$inside" = 1 ] && [ "$line" = '```' ]; then
    inside=0
    if [ "$lang" = cpp ] || [ "$lang" = cmake ]; then
      blocks=$((blocks + 1))
      if [ -z "$source_file" ]; then
        fail "line $start: a $lang block without its snippet line"
        out+="$body"
      elif ! want=$(region "$SOURCE_DIR/$source_file" "$source_name"); then
        fail "line $start: no single region '$source_name' in $source_file"
        out+="$body"
      else
        [ "$body" = "$want"$'\n' ] || fail "line $start: block differs from $source_file $source_name:
$(diff <(printf '%s' "$want"$'\n') <(printf '%s' "$body"))"
        out+="$want"$'\n'
      fi
    elif [ "$lang" != sh ] && [ "$lang" != text ]; then
      fail "line $start: a block of '$lang' (cpp and cmake come from sources; sh and text are allowed)"
      out+="$body"
    else
      out+="$body"
    fi
    source_file="" source_name=""
  elif [ "$inside" = 1 ]; then
    body+="$line"$'\n'
    continue
  elif [ -n "$line" ]; then
    source_file="" source_name=""
  fi
  out+="$line"$'\n'
done <"$guide"
[ "$inside" = 0 ] || fail "an unclosed block"
[ "$blocks" -gt 0 ] || fail "no code blocks found"

if [ "${1:-}" = --fill ]; then
  printf '%s' "$out" >"$guide"
  echo "filled $blocks blocks"
  exit 0
fi
e2e_end "guide snippets: $blocks blocks match their sources"
