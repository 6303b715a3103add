#!/usr/bin/env bash
# Runs a program from the sanitized build, or reports the test skipped (77)
# when that build is not there (`make test` makes it first).
#   run-sanitized.sh PROGRAM [ARGS...]
if [ ! -x "$1" ]; then
  echo "no sanitized build at $1: run scripts/asan-build.sh (make test does)"
  exit 77
fi
exec "$@"
