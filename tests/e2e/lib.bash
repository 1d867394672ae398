# Shared by the e2e scripts: a failed check is reported and counted, and the
# script goes on, so that one run shows every check that failed.
# shellcheck shell=bash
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
