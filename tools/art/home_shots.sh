#!/usr/bin/env bash
# The home page's, gift dialogs', level map's and its questions' screenshots in
# docs/screenshots/, in both languages, from input scripts on the headless
# release game at 640 x 360; the settings, exit and log-out questions halved
# from full size as tools/art/shop_shots.sh takes them.
#   tools/art/home_shots.sh [build/release/fortress]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/fortress}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
channel='{"showMail": true, "mail": "service@fortress.example", "showLogout": true, "showExit": true}'

small() {  # name lang script-lines...
  local name="$1" lang="$2"
  shift 2
  printf '%s\n' "$@" "screenshot docs/screenshots/$name-$lang.png" quit >"$tmp/$name.txt"
  "$game" --headless --lang "$lang" --seed 1 --screen 640x360 --script "$tmp/$name.txt" >/dev/null 2>&1
}

halved() {  # name lang script-lines...
  local name="$1" lang="$2"
  shift 2
  printf '%s\n' "$@" "screenshot $tmp/$name.png" quit >"$tmp/$name.txt"
  "$game" --headless --lang "$lang" --seed 1 --script "$tmp/$name.txt" >/dev/null 2>&1
  python3 tools/art/halve_png.py "$tmp/$name.png" "docs/screenshots/$name-$lang.png"
}

for lang in en zh; do
  small home "$lang" "at 3 log home"
  # A brawn short, the device clock held: the countdown to the next one.
  small home-clock "$lang" "at 0.5 clock 2026-12-21T10:00:00" "at 3 tap Form/Play" "wait 2.5" "tap Content/Back" \
    "wait 1.5" "clock +1m" "wait 0.2"
  small coin-gift "$lang" "at 3 tap Content/Coins" "wait 1"
  small brawn-gift "$lang" "at 3 tap Content/Brawns" "wait 1"
  small map-1 "$lang" "at 3 tap Form/Play" "wait 2.5"
  small map-2 "$lang" "at 3 tap Form/Play" "wait 2.5" "tap Content/Next" "wait 1"
  small map-3 "$lang" "at 3 tap Form/Play" "wait 2.5" "tap Content/Next" "wait 1" "tap Content/Next" "wait 1"
  small level-unlock "$lang" "at 3 tap Form/Play" "wait 2.5" "tap Pages/Level2" "wait 1"
  small level-locked "$lang" "at 3 tap Form/Play" "wait 2.5" "tap Pages/Level5" "wait 1"
  halved settings "$lang" "at 2.5 host callChannel $channel" "at 3 tap Content/Settings" "wait 0.3" \
    "host callChannel $channel" "wait 1"
  halved exit "$lang" "at 2.5 host callChannel $channel" "at 3 tap Content/Exit" "wait 0.3" \
    "host callChannel $channel" "wait 1"
  halved logout "$lang" "at 2.5 host callChannel $channel" "at 3 tap Content/Logout" "wait 1"
done
echo "screenshots written to docs/screenshots/"
