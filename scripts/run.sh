#!/usr/bin/env bash
# Installs what is missing, builds the release preset and analyses the bundled demo song into a level.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --parallel "$(nproc)"

bin=build/release/apps/vexlo-level/vexlo-level
assets=build/release/assets
"$bin" build "$assets/demo_song.wav" "$assets/demo_song.data"
"$bin" dump "$assets/demo_song.data" | head -n 4
