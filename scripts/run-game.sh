#!/usr/bin/env bash
# Starts the game with sounds/ as its working directory, so the cues are heard.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top/sounds"
exec "$top/build/game"
