#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those, so a second run costs nothing.
# Sourced by run.sh (the game alone) and test.sh (the game, then its tests and benchmarks).
set -euo pipefail

# What building and playing the game needs: the compiler, the libraries, the asset generators'
# libraries and the typefaces. Nothing here is for tests.
QQ_GAME_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libharfbuzz-dev libfreetype-dev
  nlohmann-json3-dev libfmt-dev libvorbis-dev libcairo2-dev libfontconfig1-dev
  fonts-lxgw-wenkai fonts-noto-cjk
)

# What only the tests, the benchmarks and the window checks need.
QQ_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick python3
  gramps
  clang-14 clang libclang-rt-14-dev lld
)

qq_missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

# qq_install_packages NAME... installs whichever of the named packages are missing.
qq_install_packages() {
  local missing
  missing=$(qq_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $(echo $missing | tr '\n' ' ')"
  "${sudo[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing
}

qq_jobs() { nproc 2>/dev/null || echo 2; }

# qq_build PRESET [CMAKE-OPTION...] configures and builds everything the preset holds.
qq_build() {
  local preset=$1
  shift
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j "$(qq_jobs)"
}

# The game alone, without the test and benchmark programs (and without needing their packages).
# The release preset turns them on again the next time it is configured without these options.
qq_build_game() {
  cmake --preset release -DQQ_BUILD_TESTS=OFF -DQQ_BUILD_BENCH=OFF >/dev/null
  cmake --build --preset release -j "$(qq_jobs)" --target qianqiu
}
