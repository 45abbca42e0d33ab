#!/usr/bin/env bash
# Installs what the game needs and is missing, builds the game with its generated pictures and
# sounds (not the tests or benchmarks), and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
qq_install_packages "${QQ_GAME_PACKAGES[@]}"
qq_build_game
exec ./build/release/src/app/qianqiu "$@"
