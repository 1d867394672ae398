#!/usr/bin/env bash
# Two clean builds of the checked-out commit, in folders of different names
# and depths, one after the other, with different umasks and time zones, give
# the same kz28-<version>.zip byte for byte (and the same .sha256). Builds
# only what the package needs, twice. Env: SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
: "${SOURCE_DIR:?}"
version=$(sed -n 's/^project(kz28 VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
commit=$(git -C "$SOURCE_DIR" rev-parse HEAD) || { fail "not a git checkout"; e2e_end; exit 1; }

# package DIR UMASK TZ: a fresh clone of the commit in DIR, built there.
package() {
  (
    umask "$2"
    export TZ="$3"
    unset SOURCE_DATE_EPOCH
    git clone -q --no-checkout "$SOURCE_DIR" "$1/src" && git -C "$1/src" checkout -q "$commit" &&
      cmake -S "$1/src" -B "$1/build" --preset windows -DKZ28_BUILD_TESTS=OFF >"$1/log" 2>&1 &&
      cmake --build "$1/build" --target package >>"$1/log" 2>&1
  ) || { fail "build in $1: $(tail -5 "$1/log" 2>/dev/null)"; return 1; }
}

mkdir -p "$tmp/a" "$tmp/second/build-b"
package "$tmp/a" 022 UTC || { e2e_end; exit 1; }
sleep 2 # another second on the clock, whatever the build took
package "$tmp/second/build-b" 077 Asia/Tokyo || { e2e_end; exit 1; }

a="$tmp/a/build/kz28-$version.zip"
b="$tmp/second/build-b/build/kz28-$version.zip"
if cmp -s "$a" "$b"; then
  echo "kz28-$version.zip: $(wc -c <"$a") bytes, SHA-256 $(cut -d' ' -f1 "$a.sha256") from both builds"
else
  fail "the two builds' zips differ: $(cmp "$a" "$b" | head -1)"
  for f in kz28/kz28.exe kz28/kz28.bat kz28/kz28r.bat kz28/readme.txt; do
    cmp -s <(unzip -p "$a" "$f") <(unzip -p "$b" "$f") || echo "  $f differs"
  done
fi
cmp -s "$a.sha256" "$b.sha256" || fail "the .sha256 files differ"
# The debug information too, so a crash report fits the build that made it.
cmp -s "$tmp/a/build/kz28.exe.debug" "$tmp/second/build-b/build/kz28.exe.debug" || fail "kz28.exe.debug differs"

e2e_end "reproducible windows package: ok"
