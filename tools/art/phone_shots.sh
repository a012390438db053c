#!/usr/bin/env bash
# Screenshots of the phones' shapes in docs/screenshots/: 20:9 (2400 x 1080)
# and 19.5:9 (2340 x 1080), each with a notch of 96 pixels on the right in
# landscape (--safe-area 0,0,96,0), in both languages: the home page, the map,
# a battle, its pause screen, a victory and the shop. Headless runs of the
# release game, halved like the others.
#   tools/art/phone_shots.sh [build/release/fortress]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/fortress}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
notch=0,0,96,0

shot() {  # name screen lang [game options...] -- script lines...
  local name="$1" screen="$2" lang="$3"
  shift 3
  local options=()
  while [[ $# -gt 0 && "$1" != "--" ]]; do options+=("$1"); shift; done
  shift
  printf '%s\n' "$@" "screenshot $tmp/$name.png" quit >"$tmp/$name.txt"
  "$game" --headless --lang "$lang" --seed 1 --screen "$screen" --safe-area "$notch" "${options[@]}" \
    --script "$tmp/$name.txt" >/dev/null 2>&1
  python3 tools/art/halve_png.py "$tmp/$name.png" "docs/screenshots/phone-$name-$screen-$lang.png"
}

for screen in 2400x1080 2340x1080; do
  for lang in en zh; do
    shot home "$screen" "$lang" -- "at 3 log home"
    shot map "$screen" "$lang" -- "at 3 panel MapPanel" "wait 1"
    shot shop "$screen" "$lang" -- "at 3 panel ShopUIPanel" "wait 1"
    shot battle "$screen" "$lang" --level 3 -- "at 16 log battle"
    shot pause "$screen" "$lang" --level 3 -- "at 5 key Escape" "wait 1"
    # The first level, won by the autoplayer, its stars shown.
    "$game" --headless --lang "$lang" --seed 1 --screen "$screen" --safe-area "$notch" --autoplay --level 1 \
      --screenshot "$tmp/victory.png" --at 78.5 >/dev/null 2>&1
    python3 tools/art/halve_png.py "$tmp/victory.png" "docs/screenshots/phone-victory-$screen-$lang.png"
  done
done
echo "screenshots written to docs/screenshots/"
