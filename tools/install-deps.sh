#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
#   tools/install-deps.sh        the desktop build, its tests and the clang build
#   tools/install-deps.sh arm    also the ARM cross builds (tools/test-arm.sh)
#   tools/install-deps.sh mix    also what tools/mix-report captures and measures with
# Does nothing (and asks for nothing) when every package is already present.
# A user who is neither root nor has sudo gets the list to install and exit 1.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libpng-dev libjpeg-dev
  libspdlog-dev libtweeny-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei default-jdk-headless python3
  clang-16 libclang-rt-16-dev
)
if [[ "${1:-}" == arm ]]; then
  packages+=(crossbuild-essential-arm64 crossbuild-essential-armhf qemu-user-static binfmt-support
    debootstrap dpkg-dev)
fi
if [[ "${1:-}" == mix ]]; then
  packages+=(ffmpeg xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps.sh: missing Debian packages: ${missing[*]}; as root run: apt-get install ${missing[*]} (or run this script as root)" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "Installing missing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
