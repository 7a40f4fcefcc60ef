#!/usr/bin/env bash
# Shared set-up of the two entry scripts: install missing Debian packages, configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-translations-l10n
  libjpeg62-turbo-dev libpng-dev zlib1g-dev libtiff-dev libgif-dev libzstd-dev
  libopencv-imgproc-dev libraw-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra xdg-utils
  poppler-utils
  xvfb openbox libxcb1-dev
)

install_missing_packages() {
  local missing=()
  local p
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing. Install them as root, then run this command again:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

build_project() {
  local jobs
  jobs="$(nproc 2>/dev/null || echo 2)"
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}"
  if ! cmake --build "$BUILD_DIR" --parallel "$jobs"; then
    # A build folder from before new Qt classes were added can miss their meta-object code;
    # let the code generators run afresh once before giving up.
    rm -f "$BUILD_DIR"/src/*_autogen/timestamp "$BUILD_DIR"/tests/*_autogen/timestamp
    cmake --build "$BUILD_DIR" --parallel "$jobs"
  fi
}
