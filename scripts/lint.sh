#!/usr/bin/env bash
# clang-tidy, with the repository's .clang-tidy, over the game's own code:
# every source file of game/, platform/ and ui/ in the build's compile
# commands, and the headers of this project they include. Any finding fails.
#   scripts/lint.sh [BUILD_DIR]   (build/ by default; make lint)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure the build first (make build)" >&2
  exit 2
fi
status=0
report=$(run-clang-tidy -p "$build" -j "$(nproc)" -quiet "^$top/(game|platform|ui)/" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g') || status=$?
# the findings, without clang-tidy's counts of what it left out of Qt's headers
grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated|^Suppressed [0-9]+ warnings|^Use -header-filter|^(clang-tidy|Running clang-tidy|Enabled checks)|^\s*$' <<< "$report" || true
if grep -qE ': (warning|error): ' <<< "$report"; then status=1; fi
if [ "$status" = 0 ]; then echo "lint: clean"; else echo "lint: findings above"; fi
exit "$status"
