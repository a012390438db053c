#!/usr/bin/env bash
# Black-box check of the developer scripts as a new user meets them:
#  - a user who is not root, on a machine without sudo, with a package missing,
#    gets one line naming the packages and how to install them, and exit 1
#    (install-deps.sh, test.sh and play.sh alike);
#  - play.sh without a display says so, suggests --headless and exits 1 before
#    building anything; with --headless it goes on (here: to the missing package);
#  - the game itself, given a window but no display, says so and exits 1 at once
#    instead of running unseen.
# Usage: scripts-check.sh SOURCE_DIR [GAME_BINARY]
set -uo pipefail
src="$1"
game="${2:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fails=0

# A PATH holding only what the scripts need before they would install or build:
# no sudo, an `id` that says uid 1000, a package database missing everything.
bin="$work/bin"
mkdir -p "$bin"
for tool in bash env grep dirname cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!%s\n[ "${1:-}" = -u ] && echo 1000 || echo "uid=1000(player)"\n' "$(command -v bash)" >"$bin/id"
printf '#!%s\nexit 1\n' "$(command -v bash)" >"$bin/dpkg-query"
chmod +x "$bin/id" "$bin/dpkg-query"

# expect NAME EXIT PATTERN... -- COMMAND...: COMMAND exits with EXIT and prints
# exactly one line on stderr, matching every PATTERN, and nothing on stdout.
expect() {
  local name="$1" code="$2"
  shift 2
  local patterns=()
  while [ "$1" != "--" ]; do patterns+=("$1"); shift; done
  shift
  "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  local lines
  lines=$(wc -l <"$work/err")
  local ok=1
  [ "$rc" -eq "$code" ] || { echo "$name: exit $rc, expected $code"; ok=0; }
  [ "$lines" -eq 1 ] || { echo "$name: $lines lines on stderr, expected one"; ok=0; }
  [ -s "$work/out" ] && { echo "$name: unexpected output: $(head -c 300 "$work/out")"; ok=0; }
  for p in "${patterns[@]}"; do
    grep -q -- "$p" "$work/err" || { echo "$name: stderr lacks '$p'"; ok=0; }
  done
  if [ "$ok" -eq 1 ]; then echo "ok: $name"; else sed 's/^/  stderr: /' "$work/err"; fails=$((fails + 1)); fi
}

nosudo=(env -i "PATH=$bin" "HOME=$work")
missing=("missing Debian packages:" "libsdl2-dev" "apt-get install" "run this script as root")
expect "install-deps.sh without root or sudo" 1 "${missing[@]}" -- "${nosudo[@]}" "$src/tools/install-deps.sh"
expect "test.sh without root or sudo" 1 "${missing[@]}" -- "${nosudo[@]}" "$src/tools/test.sh"
expect "play.sh without root or sudo" 1 "${missing[@]}" -- "${nosudo[@]}" DISPLAY=:0 "$src/tools/play.sh"

nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
expect "play.sh without a display" 1 "no display found" "--headless" -- "${nodisplay[@]}" "$src/tools/play.sh" --level 3
expect "play.sh --headless without a display goes on" 1 "${missing[@]}" -- \
  "${nosudo[@]}" "$src/tools/play.sh" --headless --seconds 1

if [ -n "$game" ]; then
  timeout 30 "${nodisplay[@]}" "$game" --data-dir "$work/data" >"$work/out" 2>"$work/err"
  rc=$?
  if [ "$rc" -eq 1 ] && grep -q "no display found" "$work/out" "$work/err" &&
    grep -q "no window could be opened.*--headless" "$work/err"; then
    echo "ok: the game without a display"
  else
    echo "the game without a display: exit $rc, expected 1 with 'no display found' and a --headless hint"
    tail -n 5 "$work/out" "$work/err" | sed 's/^/  /'
    fails=$((fails + 1))
  fi
fi

[ "$fails" -eq 0 ] || { echo "$fails check(s) failed"; exit 1; }
