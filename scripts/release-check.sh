#!/usr/bin/env bash
# Builds the release preset (the programs and every benchmark) and runs the release game as a player
# would, under Xvfb: the lobby and the play scene for a few hundred frames each, a screenshot of each,
# the mini game likewise, then the bot on a short song from the pick on the command line through
# conversion and analysis to the result. Fails on any build error, exit status or missing output.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --parallel "$(nproc)"

build=$PWD/build/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A fresh data folder: the run reads no level cache or settings of earlier runs and leaves none.
export VEXLO_DATA_DIR=$work/data
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
in_window() { timeout 180 xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }

check_shot() {
  if [ ! -s "$1" ] || [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "release-check: $1 is no PNG image" >&2
    exit 1
  fi
}

in_window "$build/apps/vexlo/vexlo" --frames 300 --screenshot-after 290 "$work/lobby.png"
check_shot "$work/lobby.png"
in_window "$build/apps/vexlo/vexlo" --play --frames 300 --screenshot-after 290 "$work/play.png"
check_shot "$work/play.png"
in_window "$build/apps/ombrin/ombrin" --frames 300 --screenshot-after 290 "$work/ombrin.png"
check_shot "$work/ombrin.png"

# Twelve seconds of the demo song as an OGG file: the road a picked song takes, played to its end.
ffmpeg -loglevel error -t 12 -i "$build/assets/demo_song.wav" -c:a libvorbis "$work/short.ogg"
output=$(in_window "$build/apps/vexlo/vexlo" --autoplay "$work/short.ogg" 2>&1)
summary=$(grep -E '^autoplay: balls [0-9]+ splits [0-9]+ ' <<<"$output" || true)
if [ -z "$summary" ]; then
  echo "$output" | tail -n 20 >&2
  echo "release-check: the bot printed no summary" >&2
  exit 1
fi
echo "release-check: $summary"
