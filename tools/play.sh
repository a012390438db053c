#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it.
# Extra arguments go to the game, e.g. tools/play.sh --level 3
# Without a display (no DISPLAY, no WAYLAND_DISPLAY) it says so and exits 1,
# unless --headless is given.
set -euo pipefail
cd "$(dirname "$0")/.."
headless=0
for a in "$@"; do [ "$a" = "--headless" ] && headless=1; done
if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); to run without a window: tools/play.sh --headless $*" >&2
  exit 1
fi
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target fortress
exec build/release/fortress "$@"
