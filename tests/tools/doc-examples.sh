#!/usr/bin/env bash
# Runs the examples of one Markdown file as a reader would copy them:
#  - a block fenced as ```sh runs, as one bash script, from a folder of its own
#    where build/release/fortress is the game under test (the examples name the
#    release build; the suite has the one it was built with), and must exit 0;
#  - a block fenced as ```script is an input script: the game plays it headless
#    in that folder, and it must load, run and log no error;
#  - a block fenced as ```sh not-in-ci: WHY is not run (it opens a window, builds
#    a whole tree, runs for minutes...), but the tools it names must exist;
#  - any other block, and any indented block, that starts like a command is a
#    fault: it should say which of the above it is.
# Nothing is written outside the temporary folder, which is removed at the end.
#   doc-examples.sh SOURCE_DIR GAME_BINARY FILE.md
set -uo pipefail
src="$1"
game="$(realpath "$2")"
doc="$3"
name="${doc#"$src"/}"
work="$(mktemp -d)" || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run/build/release" "$work/home" "$work/data"
ln -s "$game" "$work/run/build/release/fortress"
export HOME="$work/home" XDG_DATA_HOME="$work/data" FD_ASSETS="$src/assets"
unset FORTRESS_DATA_DIR
fails=0
ran=0

fail() {
  echo "FAIL $name:$1: $2"
  fails=$((fails + 1))
}

# What a line starting a command looks like (outputs, trees and JSON do not).
looks_like_command() {
  [[ "$1" =~ ^(\./|build/|tools/|cmake|ctest|ninja|gradle|valgrind|taskset|sudo|apt|bash|sh\ ) ]]
}

# Every block as: a header line "BLOCK <line> <info>", its lines, then "END".
blocks="$work/blocks"
awk '
  /^```/ {
    if (!inside) { inside = 1; print "BLOCK " NR " " substr($0, 4); next }
    inside = 0; print "END"; next
  }
  inside { print; next }
  /^    [^ ]/ && prev ~ /^[ \t]*$/ { print "INDENTED " NR " " substr($0, 5) }
  { prev = $0 }
' "$doc" >"$blocks"

run_block() {
  local line="$1" info="$2" body="$3"
  local first
  first="$(printf '%s\n' "$body" | grep -v '^[[:space:]]*\(#.*\)\?$' | head -n 1)"
  case "$info" in
    sh)
      ran=$((ran + 1))
      printf 'set -euo pipefail\n%s\n' "$body" >"$work/block.sh"
      if ! (cd "$work/run" && timeout 300 bash "$work/block.sh") >"$work/out" 2>&1; then
        fail "$line" "the example exits with an error:"
        sed 's/^/    /' "$work/out" | tail -n 20
      fi
      ;;
    script)
      ran=$((ran + 1))
      printf '%s\n' "$body" >"$work/run/example.txt"
      if ! (cd "$work/run" && timeout 300 "$game" --headless --script example.txt) >"$work/out" 2>&1; then
        fail "$line" "the script does not run:"
        sed 's/^/    /' "$work/out" | tail -n 20
      elif grep -q '\[error\]' "$work/out"; then
        fail "$line" "the script runs but logs an error:"
        grep '\[error\]' "$work/out" | sed 's/^/    /'
      fi
      ;;
    "sh not-in-ci:"*)
      [[ "$info" =~ ^sh\ not-in-ci:\ .+ ]] || fail "$line" "a block kept out of CI says why (\`\`\`sh not-in-ci: WHY)"
      # The repository's own tools it names are there to run.
      while read -r word; do
        [[ "$word" == tools/* && ! -x "$src/$word" ]] && fail "$line" "$word is not an executable of the tree"
      done < <(printf '%s\n' "$body" | grep -oE '(^|[;&|] *)tools/[A-Za-z0-9_.-]+' | sed 's/^[;&| ]*//')
      ;;
    *)
      if [ -n "$first" ] && looks_like_command "$first"; then
        fail "$line" "a command in a block fenced as \`\`\`$info: fence it \`\`\`sh, or \`\`\`sh not-in-ci: WHY"
      fi
      ;;
  esac
}

current="" info="" body=""
while IFS= read -r l; do
  if [[ "$l" == "BLOCK "* ]]; then
    rest="${l#BLOCK }"
    current="${rest%% *}"
    info="${rest#* }"
    [ "$info" = "$current" ] && info=""
    body=""
  elif [[ "$l" == "INDENTED "* ]]; then
    rest="${l#INDENTED }"
    looks_like_command "${rest#* }" &&
      fail "${rest%% *}" "an indented command: fence it \`\`\`sh, or \`\`\`sh not-in-ci: WHY"
  elif [ "$l" = "END" ]; then
    run_block "$current" "$info" "$body"
  else
    body+="$l"$'\n'
  fi
done <"$blocks"

if [ "$fails" -gt 0 ]; then
  echo "$name: $fails example(s) do not run as written"
  exit 1
fi
echo "$name: every example runs as written ($ran run)"
