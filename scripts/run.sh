#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game in its lobby.
# With no display to open a window on, it says so and exits 2. Further arguments go to the game
# (for example a song to play, --play for the demo song at once, --frames 600, or --no-vsync).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display to open the game's window on; start it from a desktop session (or under xvfb-run -a)" >&2
  exit 2
fi
exec build/release/apps/vexlo/vexlo "$@"
