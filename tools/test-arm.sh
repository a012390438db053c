#!/usr/bin/env bash
# Builds the game and its tests for ARM (arm64, and armhf: the phone build's
# 32-bit ABI), runs the suite under qemu-user (all but the screen record, which is
# the x86-64 desktop's pixels) and plays the 90 recorded battles
# with the ARM game: every digest must equal the x86-64 record
# (tools/battle-digests.txt), or the run fails.
#   tools/test-arm.sh [arm64] [armhf]      (both when none is named)
# Needs root (debootstrap, binfmt) and Debian's archive on the first run. What it
# sets up is kept under build/arm-root (FD_ARM_CACHE), so a second run only builds:
#   build/arm-root/<arch>/   a debootstrap root of <arch> with the game's -dev
#                            packages: the cross sysroot and qemu's library root
#   build/arm-root/src/      Box2D's Debian source, built with the game's flags
# Builds land in build/<arch>/. -j comes from FD_JOBS (default: CPUs, at most 8).
set -euo pipefail
cd "$(dirname "$0")/.."
top="$PWD"
cache="${FD_ARM_CACHE:-$top/build/arm-root}"
jobs="${FD_JOBS:-$(nproc)}"
(( jobs > 8 )) && jobs=8
archs=("$@")
(( ${#archs[@]} )) || archs=(arm64 armhf)

say() { printf '[test-arm %s] %s\n' "$(date +%H:%M:%S)" "$*"; }
die() { printf 'test-arm.sh: %s\n' "$*" >&2; exit 1; }
[[ "$(id -u)" -eq 0 ]] || die "needs root (debootstrap and qemu's binfmt entries); run it as root"

# The Debian packages of the target root: what tools/install-deps.sh installs
# for the desktop, as -dev packages of that architecture.
root_packages=(libstdc++-12-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libpng-dev libjpeg-dev libspdlog-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev)

tools/install-deps.sh arm

# The mirror and suite the host's apt uses, for the roots and the source package.
mirror="" suite=""
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
  [[ -f "$f" ]] || continue
  if [[ "$f" == *.sources ]]; then
    u="$(awk '/^URIs:/{print $2; exit}' "$f")"
    s="$(awk '/^Suites:/{print $2; exit}' "$f")"
  else
    read -r u s < <(awk '$1=="deb"{for(i=2;i<=NF;i++) if ($i !~ /^\[/ && $i !~ /\]$/) {print $i, $(i+1); exit}}' "$f") || true
  fi
  if [[ -n "${u:-}" && "${u:-}" != *security* && -n "${s:-}" && "$s" != *-* ]]; then
    mirror="$u" suite="$s"
    break
  fi
done
[[ -n "$mirror" ]] || die "no Debian mirror found in /etc/apt/sources.list*"

# qemu runs foreign binaries by itself once binfmt_misc knows them: the tests
# that start the game as a child process need that.
binfmt() {
  local q="$1"
  [[ -e /proc/sys/fs/binfmt_misc/register ]] || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  [[ -e "/proc/sys/fs/binfmt_misc/qemu-$q" ]] || update-binfmts --enable "qemu-$q" >/dev/null
  grep -q '^enabled' "/proc/sys/fs/binfmt_misc/qemu-$q" || die "qemu-$q is not registered with binfmt_misc"
}

make_root() {
  local arch="$1" root="$cache/$1"
  local stamp="$root/.fd-packages"
  if [[ -f "$stamp" && "$(cat "$stamp")" == "${root_packages[*]}" ]]; then return; fi
  say "$arch: a debootstrap root in $root (a few minutes, once)"
  if [[ -d "$root" ]]; then
    # A half-made root: never remove it while its /proc is mounted.
    for m in proc sys dev/pts dev; do mountpoint -q "$root/$m" && umount "$root/$m"; done
    rm -rf --one-file-system "$root"
  fi
  mkdir -p "$cache"
  debootstrap --arch="$arch" --variant=minbase "$suite" "$root" "$mirror" >"$cache/$arch-debootstrap.log" 2>&1 ||
    die "debootstrap failed; see $cache/$arch-debootstrap.log"
  # apt inside the root (under qemu) resolves the dependencies debootstrap cannot.
  mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
  local ok=0
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${root_packages[@]}" >"$cache/$arch-packages.log" 2>&1 && ok=1
  chroot "$root" apt-get clean || true
  umount "$root/proc"
  (( ok )) || die "installing the packages in the $arch root failed; see $cache/$arch-packages.log"
  echo "${root_packages[*]}" > "$stamp"
}

# Box2D's Debian source, unpacked once; the same source serves every architecture.
box2d_source() {
  local dir="$cache/src"
  local found
  found="$(find "$dir" -maxdepth 1 -type d -name 'box2d-*' 2>/dev/null | head -1)"
  if [[ -n "$found" ]]; then echo "$found"; return; fi
  say "Box2D: its Debian source package" >&2
  local apt="$cache/apt"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$dir"
  rm -f "$apt/parts/"*
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt/parts/$(basename "$f")"
  done
  [[ -f /etc/apt/sources.list ]] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt/parts/sources.list"
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" -qq update >&2
  (cd "$dir" && apt-get "${opts[@]}" -qq source box2d >&2)
  found="$(find "$dir" -maxdepth 1 -type d -name 'box2d-*' | head -1)"
  [[ -n "$found" ]] || die "apt-get source box2d gave no source folder"
  echo "$found"
}

run_arch() {
  local arch="$1" triplet qemu qarch
  case "$arch" in
    arm64) triplet=aarch64-linux-gnu qarch=aarch64 ;;
    armhf) triplet=arm-linux-gnueabihf qarch=arm ;;
    *) die "unknown architecture $arch (arm64 or armhf)" ;;
  esac
  qemu="qemu-$qarch-static"
  local root="$cache/$arch" build="$top/build/$arch"
  make_root "$arch"
  binfmt "$qarch"
  local b2
  b2="$(box2d_source)"
  export QEMU_LD_PREFIX="$root"

  local t0=$SECONDS
  say "$arch: build"
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFD_BUILD_TESTS=ON \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchains/DebianCross.cmake" -DFD_CROSS_TRIPLET="$triplet" \
    -DFD_CROSS_ROOT="$root" -DFD_CROSS_QEMU="$qemu" -DFD_BOX2D_SOURCE="$b2" -DFD_JNI_HOST=OFF >/dev/null
  cmake --build "$build" -j "$jobs"
  local t1=$SECONDS
  say "$arch: the suite under qemu"
  # All but the screen record: its pictures are the desktop's software renderer's,
  # and SDL blends a sprite drawn at its own size (nearly every one) with an MMX
  # routine on x86-64 and its portable C routine elsewhere, which round edges and
  # shadows one or two steps apart. A phone draws with OpenGL ES, whose pictures
  # are the GPU's anyway; what must match everywhere is how a battle plays, below.
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600 -E '^Tools\.ScreensLookAsRecorded$'
  local t2=$SECONDS
  say "$arch: the 90 recorded battles"
  tools/battle-digest "$build/fortress"
  local t3=$SECONDS
  say "$arch: passed (build $((t1 - t0)) s, suite $((t2 - t1)) s, battles $((t3 - t2)) s)"
}

for a in "${archs[@]}"; do run_arch "$a"; done
say "all green: ${archs[*]}"
