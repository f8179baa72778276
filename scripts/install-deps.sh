#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  cmake g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libepoxy-dev libgl1-mesa-dri libglm-dev libbullet-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  clang libclang-rt-14-dev clang-format
  libxxhash-dev
  # The command line: tests and benchmarks make their songs with it, and benchmarks time it beside ours.
  ffmpeg
  # The installed game checked: its launcher entry and metadata validated, the files it opens traced.
  desktop-file-utils appstream strace
  # A second X client in the window tests and benchmarks: a drag source for drops, pointer and keys.
  libx11-dev libxtst-dev
  # The bridge to Java tested on a real VM: jni.h, libjvm.so and javac (OpenJDK 17).
  default-jdk-headless
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages are installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing ${missing[*]}; run this script as root or install sudo" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
