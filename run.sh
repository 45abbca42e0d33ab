#!/usr/bin/env bash
# Installs what is missing, builds the game with its generated pictures and sounds, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
qq_install_packages
qq_build release
exec ./build/release/src/app/qianqiu "$@"
