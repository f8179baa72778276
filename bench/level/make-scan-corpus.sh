#!/usr/bin/env bash
# Makes a music library for the scan's figures: 48 compressed songs, 148 minutes in all,
# half the demo song looped, half a generated pulse with noise, at several lengths, formats and rates.
# Usage: make-scan-corpus.sh OUT_DIR DEMO_SONG.wav [MINUTES_EACH [COUNT]]  (MINUTES_EACH: one
# length for all, for the memory figure; default a mix of 1 to 5 minutes. COUNT: default 48)
set -euo pipefail
out=$1
demo=$2
fixed=${3:-}
count=${4:-48}
mkdir -p "$out"
formats=("mp3:-c:a libmp3lame -b:a 192k" "ogg:-c:a libvorbis -q:a 5" "opus:-c:a libopus -b:a 128k"
         "m4a:-c:a aac -b:a 160k" "flac:-c:a flac")
rates=(44100 48000 32000 22050)
lengths=(1 2 3 4 5 1 2 3 4 5 3 4)
for i in $(seq 0 $((count - 1))); do
  format=${formats[$((i % 5))]}
  ext=${format%%:*}
  read -r -a options <<< "${format#*:}"
  rate=${rates[$((i % 4))]}
  # Opus takes 48 kHz (or less common rates), whatever its source.
  [ "$ext" = opus ] && rate=48000
  minutes=${fixed:-${lengths[$((i % 12))]}}
  file="$out/song$(printf %02d "$i")-${minutes}min-${rate}.$ext"
  [ -s "$file" ] && continue
  if [ $((i % 2)) -eq 0 ]; then
    source=(-stream_loop -1 -i "$demo")
  else
    pulse="0.6*sin(2*PI*$((80 + i))*t)*lt(mod(t\\,0.5)\\,0.08)"
    source=(-f lavfi -i "aevalsrc=$pulse+0.05*sin(2*PI*440*t)|$pulse+0.05*sin(2*PI*660*t):s=$rate")
  fi
  ffmpeg -nostdin -loglevel error -y "${source[@]}" -t $((minutes * 60)) -ar "$rate" -ac 2 "${options[@]}" "$file" &
  # Five encoders at a time: the machine is shared.
  while [ "$(jobs -rp | wc -l)" -ge 5 ]; do wait -n; done
done
wait
ls "$out" | wc -l
