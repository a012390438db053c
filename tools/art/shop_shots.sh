#!/usr/bin/env bash
# The shops' and small dialogs' screenshots in docs/screenshots/, in both
# languages, from input scripts on the headless release game (halved to
# 640 x 360 like the others).
#   tools/art/shop_shots.sh [build/release/fortress]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/fortress}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
channel='{"showMail": true, "mail": "service@fortress.example", "showLogout": true, "showExit": true}'

shot() {  # name lang script-lines...
  local name="$1" lang="$2"
  shift 2
  printf '%s\n' "$@" "screenshot $tmp/$name.png" quit >"$tmp/$name.txt"
  "$game" --headless --lang "$lang" --seed 1 --script "$tmp/$name.txt" >/dev/null 2>&1
  python3 tools/art/halve_png.py "$tmp/$name.png" "docs/screenshots/$name-$lang.png"
}

for lang in en zh; do
  shot shop-upgrades "$lang" "at 3 tap 1141 470" "wait 1"
  shot shop-coins "$lang" "at 3 tap 1141 470" "wait 1" "tap 760 180" "wait 1"
  shot shop-boosters "$lang" "at 3 tap 1141 640" "wait 1"
  shot shop-popup "$lang" "at 3 tap 1141 640" "wait 1" "tap 340 528" "wait 0.5"
  shot settings "$lang" "at 2.5 host callChannel $channel" "at 3 tap 1166 110" "wait 0.3" "host callChannel $channel" "wait 1"
  shot exit "$lang" "at 2.5 host callChannel $channel" "at 3 tap 1060 110" "wait 0.3" "host callChannel $channel" "wait 1"
  shot logout "$lang" "at 2.5 host callChannel $channel" "at 3 tap 954 110" "wait 1"
  shot unlock "$lang" "at 3 panel UnlockPanel" "wait 1"
done
echo "screenshots written to docs/screenshots/"
