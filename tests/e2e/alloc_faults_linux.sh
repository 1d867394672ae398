#!/usr/bin/env bash
# Every allocation of a run failing in turn, once and from then on (a
# preloaded malloc that fails the k-th call from main on), for 範囲枠,
# relayer, zahyo, kz28-cli --ok and jwc-tool reemit on a small request, k
# from 1 until the run makes fewer than k allocations: no signal; exit 70
# with the program's message, the request and the settings as they were and
# no temporary left; or exit 0 with the answer of a run without failures (the
# settings may then stay as they were, with a warning).
# zahyo, the guide's smallest tool, may also refuse with 1 (cannot read or
# write) as long as the file stays. Then a ulimit -v sweep of 範囲枠 on 10^6
# selected lines: 70 or 0, never a signal; both skipped under ASan, which
# brings its own malloc. First, 範囲枠 and relayer past ulimit -f: the reason,
# and no SIGXFSZ. Env: BUILD_DIR, SOURCE_DIR.
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt"; }

# The examples as a library user builds them, against the installed package.
prefix="$tmp/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$tmp/install.log" || fail "install: $(tail -3 "$tmp/install.log")"
for ex in waku relayer zahyo; do
  cmake -S "$SOURCE_DIR/examples/$ex" -B "$tmp/$ex-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_COMPILER=$(cache CMAKE_CXX_COMPILER)" "-DCMAKE_CXX_FLAGS=$(cache CMAKE_CXX_FLAGS)" \
    "-DCMAKE_CXX_COMPILER_LAUNCHER=$(cache CMAKE_CXX_COMPILER_LAUNCHER)" -DCMAKE_PREFIX_PATH="$prefix" \
    >"$tmp/cfg.log" 2>&1 && cmake --build "$tmp/$ex-build" >"$tmp/build.log" 2>&1 || {
    fail "$ex build: $(tail -5 "$tmp/build.log" "$tmp/cfg.log")"
    e2e_end
    exit
  }
done

# A write that fails is told with its reason, and a file size limit on the
# standard streams ends no example: past it a write fails like any other.
mkdir -p "$tmp/request"
printf '%s\r\n' 'hp1 0 0' 'hp2 10 0' 'hp3 5 5' 'hp4 5 10' lg0 ly1 '0 0 100 0' 'ci 50 25 10' \
  'ch 10 60 1 0 "寸法 100' | iconv -f UTF-8 -t CP932 >"$tmp/request/JWC_TEMP.TXT"
for ex in waku relayer; do
  rm -rf "$tmp/limited" && cp -r "$tmp/request" "$tmp/limited"
  err=$( (ulimit -f 0 && exec "$tmp/$ex-build/$ex" --dir "$tmp/limited" >"$tmp/limited/out.txt") 2>&1 | cat)
  rc=${PIPESTATUS[0]}
  [ "$rc" = 1 ] && grep -q 'File too large' <<<"$err" || fail "$ex past ulimit -f: exit $rc, '$err'"
done

if grep -q -- '-fsanitize=address' "$BUILD_DIR/CMakeCache.txt"; then
  echo "skip: allocation failures under ASan"
  e2e_end
  exit
fi
cc=$(command -v cc || command -v gcc) || {
  echo "skip: no C compiler for the failing malloc"
  e2e_end
  exit
}
shim="$tmp/fail_alloc.so"
"$cc" -shared -fPIC -O2 -o "$shim" "$SOURCE_DIR/tests/support/fail_alloc.c" -ldl || {
  fail "the failing malloc does not build"
  e2e_end
  exit
}

# The request above for the examples and reemit; kz28-cli gets the
# horizontal example with its settings.
mkdir -p "$tmp/horizontal"
cp "$SOURCE_DIR/examples/horizontal/JWC_TEMP.TXT" "$SOURCE_DIR/examples/horizontal/mr64.dat" "$tmp/horizontal/"

# sweep NAME REQUEST MESSAGE EXTRA-RC CMD...: CMD with @D for the run's folder
sweep() {
  local name=$1 request=$2 message=$3 extra=$4
  shift 4
  local run="$tmp/run" want="$tmp/want" mode k rc n bad=0
  rm -rf "$run" "$want" && cp -r "$request" "$run"
  (cd "$run" && exec "${@//@D/$run}") >/dev/null 2>&1 || {
    fail "$name: exit $? without failures"
    return
  }
  cp -r "$run" "$want"
  for mode in 0 1; do
    k=1
    while :; do
      rm -rf "$run" && cp -r "$request" "$run"
      (cd "$run" && ulimit -c 0 && FAIL_ALLOC_AT=$k FAIL_ALLOC_FROM=$mode FAIL_ALLOC_COUNT="$tmp/count" \
        LD_PRELOAD="$shim" exec "${@//@D/$run}") >/dev/null 2>"$tmp/err"
      rc=$?
      n=$(cat "$tmp/count" 2>/dev/null || echo 0)
      rm -f "$tmp/count"
      local why=""
      if [ "$rc" = 70 ]; then
        grep -q -- "$message" "$tmp/err" || why="no message"
        diff -r "$run" "$request" >/dev/null || why="$why; the request changed or a file was left"
      elif [ "$rc" = 0 ]; then
        # The settings may stay as they were, with a warning.
        cmp -s "$run/JWC_TEMP.TXT" "$want/JWC_TEMP.TXT" || why="answer differs from a run without failures"
        [ "$(ls -A "$run")" = "$(ls -A "$want")" ] || why="$why; left $(ls -A "$run")"
        for f in "$run"/*; do
          cmp -s "$f" "$want/${f##*/}" || cmp -s "$f" "$request/${f##*/}" || grep -q warning "$tmp/err" ||
            why="$why; ${f##*/} changed without a word"
        done
      elif [ "$rc" = "$extra" ]; then
        diff -r "$run" "$request" >/dev/null || why="the request changed or a file was left"
      else
        why="exit $rc"
      fi
      if [ -n "$why" ]; then
        fail "$name: allocation $k failing ($([ $mode = 1 ] && echo 'and on' || echo once)): $why: $(head -c 200 "$tmp/err")"
        bad=$((bad + 1))
        [ $bad -lt 5 ] || return
      fi
      [ "$n" -ge "$k" ] || break
      k=$((k + 1))
    done
  done
  echo "$name: $n allocations, each failing once and from it on"
}

sweep 範囲枠 "$tmp/request" 'メモリが足りない' - "$tmp/waku-build/waku" --dir @D
sweep relayer "$tmp/request" 'out of memory' - "$tmp/relayer-build/relayer" --dir @D
sweep zahyo "$tmp/request" 'メモリが足りない' 1 "$tmp/zahyo-build/zahyo" --dir @D
sweep jwc-tool "$tmp/request" 'out of memory' - "$BUILD_DIR/jwc-tool" reemit @D/JWC_TEMP.TXT @D/JWC_TEMP.TXT
sweep kz28-cli "$tmp/horizontal" 'メモリが足りない' - "$BUILD_DIR/kz28-cli" --dir @D --ok

# Memory running out anywhere in a large run: ulimit -v over the range where
# the read, the send-back and the save each run out.
mkdir -p "$tmp/big"
{ printf 'hp1 0 0\r\n' && seq 1 1000000 | awk '{ printf "0 %d 10 %d\r\n", $1, $1 }'; } >"$tmp/big/JWC_TEMP.TXT"
cp "$tmp/big/JWC_TEMP.TXT" "$tmp/big.host"
answered=0 refused=0
for kb in $(seq 110000 20000 410000); do
  (cd "$tmp/big" && ulimit -c 0 && ulimit -v "$kb" && exec "$tmp/waku-build/waku" --dir "$tmp/big") \
    >/dev/null 2>"$tmp/err"
  rc=$?
  if [ $rc = 70 ]; then
    refused=$((refused + 1))
    grep -q 'メモリが足りない' "$tmp/err" || fail "ulimit -v $kb: 70 without the message"
    cmp -s "$tmp/big/JWC_TEMP.TXT" "$tmp/big.host" || fail "ulimit -v $kb: 70 but the file changed"
  elif [ $rc = 0 ]; then
    answered=$((answered + 1))
    cp "$tmp/big.host" "$tmp/big/JWC_TEMP.TXT"
  else
    fail "ulimit -v $kb: exit $rc: $(head -c 200 "$tmp/err")"
  fi
  [ "$(ls -A "$tmp/big")" = JWC_TEMP.TXT ] || fail "ulimit -v $kb: left $(ls -A "$tmp/big")"
done
[ $refused -gt 0 ] && [ $answered -gt 0 ] || fail "ulimit -v sweep: $refused refused, $answered answered"
echo "ulimit -v sweep: $refused runs out of memory, $answered answered"
e2e_end
