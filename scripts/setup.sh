#!/usr/bin/env bash
# Installs the Debian packages the game, its asset generators and its tests need, but only the
# missing ones, so a second run costs nothing. Sourced by run.sh and test.sh.
set -euo pipefail

QQ_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libfmt-dev libvorbis-dev libcairo2-dev librsvg2-dev libfontconfig1-dev
  libgtest-dev libbenchmark-dev
  fonts-lxgw-wenkai fonts-noto-cjk
  xvfb xauth xdotool imagemagick python3
)

qq_missing_packages() {
  local p
  for p in "${QQ_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

qq_install_packages() {
  local missing
  missing=$(qq_missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $(echo $missing | tr '\n' ' ')"
  "${sudo[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing
}

qq_jobs() { nproc 2>/dev/null || echo 2; }

qq_build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(qq_jobs)"
}
