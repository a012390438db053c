#!/usr/bin/env bash
# Autoplays every level at one seed and fails on the first battle that does
# not end cleanly (a lost battle is fine; a crash or a finding is not): by default in the sanitizer build (address and undefined
# behaviour), where any finding stops the game with an error.
#   tools/autoplay-all.sh                      the asan preset, seed 1
#   tools/autoplay-all.sh build/release 7      another build folder, seed 7
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/asan}"
seed="${2:-1}"
if [[ "$dir" == build/asan ]]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan --target fortress >/dev/null
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for level in $(seq 1 999); do
  if ! line="$("$dir/fortress" --headless --autoplay --level "$level" --seed "$seed" 2>/tmp/autoplay-$$.log)"; then
    # Past the last level the game says so: every level has been played.
    if grep -q 'there is no level' /tmp/autoplay-$$.log; then break; fi
    echo "level $level: the game stopped with an error" >&2
    tail -40 /tmp/autoplay-$$.log >&2
    rm -f /tmp/autoplay-$$.log
    exit 1
  fi
  if grep -q 'runtime error\|AddressSanitizer\|LeakSanitizer' /tmp/autoplay-$$.log; then
    echo "level $level: a sanitizer finding" >&2
    grep -A30 'runtime error\|AddressSanitizer\|LeakSanitizer' /tmp/autoplay-$$.log >&2
    rm -f /tmp/autoplay-$$.log
    exit 1
  fi
  echo "$line"
done
rm -f /tmp/autoplay-$$.log
