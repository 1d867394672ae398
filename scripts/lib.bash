# Shared by scripts/demo and scripts/make-pictures.
# shellcheck shell=bash

# build_tools NAME: builds kz28-cli and jwc-tool with the linux preset; the
# build's output is shown only when it fails, then the caller exits.
build_tools() {
  local log
  log=$(mktemp)
  if ! { cmake --preset linux && cmake --build --preset linux --target kz28-cli jwc-tool; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "$1: build failed" >&2
    exit 1
  fi
  rm -f "$log"
}

# svg_to_png SVG PNG: white background, 800 pixels wide; false without a
# converter.
svg_to_png() {
  if command -v rsvg-convert >/dev/null; then
    rsvg-convert -w 800 -b white "$1" -o "$2"
  elif command -v convert >/dev/null; then
    convert -background white -density 200 "$1" -resize 800x "$2"
  else
    return 1
  fi
}
