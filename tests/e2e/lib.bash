# The preamble of every e2e script, sourced first: strict mode (set -u and
# pipefail; a script adds set -e itself where a failed step ends it), a
# scratch folder $tmp removed when the script ends (a script that sets a trap
# of its own removes it there), and checks that are reported and counted
# while the script goes on, so that one run shows every check that failed.
# Env: BUILD_DIR, SOURCE_DIR; the Wine tests also LINUX_BUILD_DIR and
# KZ28_WINEPREFIX (see scripts/test).
# shellcheck shell=bash disable=SC2034
set -uo pipefail
: "${SOURCE_DIR:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
E2E_FAILS=0

fail() {
  echo "FAIL: $*"
  E2E_FAILS=$((E2E_FAILS + 1))
}

# e2e_end [MESSAGE]: the script's last command; true, with MESSAGE, when no
# check failed.
e2e_end() {
  if [ "$E2E_FAILS" != 0 ]; then
    echo "$E2E_FAILS check(s) failed"
    return 1
  fi
  [ -z "${1:-}" ] || echo "$1"
}
