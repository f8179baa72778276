#!/usr/bin/env bash
# `vexlo-level build` of a song against its floor as a process (vexlo-read-and-write: every byte
# read, the level's bytes written durably), side by side in one run; any further tools (an older
# build's vexlo-level) run beside them. Usage: build-figures.sh SONG.wav READ_AND_WRITE VEXLO_LEVEL... [ROUNDS]
set -euo pipefail
song=$1
floor=$2
shift 2
rounds=${ROUNDS:-15}
here=$(dirname "$0")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
q() { printf '%q' "$1"; }
commands=("$(q "$floor") $(q "$song") $(q "$out/floor.data")")
for tool in "$@"; do commands+=("$(q "$tool") build $(q "$song") $(q "$out/level.data")"); done
python3 "$here/side_by_side.py" "$rounds" "${commands[@]}"
