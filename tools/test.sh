#!/usr/bin/env bash
# Installs what is missing, builds everything (Debug) and runs the whole test suite.
#   tools/test.sh          the suite CI runs
#   tools/test.sh asan     the same under address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
tools/install-deps.sh
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
