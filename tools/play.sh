#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it.
# Extra arguments go to the game, e.g. tools/play.sh --level 3
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target fortress
exec build/release/fortress "$@"
