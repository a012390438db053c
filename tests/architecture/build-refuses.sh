#!/usr/bin/env bash
# Builds the small game under build-refuses/ with one include written into it
# and says whether building `fortress` stopped on the include check.
#   build-refuses.sh SOURCE_ROOT FOLDER 'INCLUDE LINE' refused|builds
# FOLDER is where the include goes (enemies or platform/core). Everything is
# made in a temporary folder that is removed again.
set -u
root=$1 folder=$2 line=$3 expect=$4
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cp -r "$root/tests/architecture/build-refuses" "$work/tree"
printf '#pragma once\n%s\n' "$line" > "$work/tree/src/$folder/Probe.h"
# The other probe stays empty.
for f in enemies platform/core; do
  [ -e "$work/tree/src/$f/Probe.h" ] || printf '#pragma once\n' > "$work/tree/src/$f/Probe.h"
done
if ! cmake -S "$work/tree" -B "$work/build" -G Ninja -DFD_ROOT="$root" >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"; echo "FAIL: the probe did not configure"; exit 1
fi
cmake --build "$work/build" --target fortress >"$work/build.log" 2>&1
status=$?
cat "$work/build.log"
case $expect in
  refused)
    if [ $status -eq 0 ]; then echo "FAIL: fortress was built with $line in $folder"; exit 1; fi
    if ! grep -q "may not include" "$work/build.log"; then echo "FAIL: the build stopped, but not on the include check"; exit 1; fi
    if [ -e "$work/build/fortress" ]; then echo "FAIL: fortress exists"; exit 1; fi
    echo "PASS: the include check stopped the build of fortress" ;;
  builds)
    if [ $status -ne 0 ]; then echo "FAIL: the probe does not build with $line in $folder"; exit 1; fi
    echo "PASS: fortress was built" ;;
esac
