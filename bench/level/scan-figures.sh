#!/usr/bin/env bash
# The scan's figures on a music library (make one with make-scan-corpus.sh), side by side in one run:
# FFmpeg's own decode of every file, run in parallel on the same cores, against `vexlo-level scan`
# from an empty cache; then a second scan of the same folder; then the scan's peak resident memory.
# Usage: scan-figures.sh LIBRARY VEXLO_LEVEL [JOBS] [ROUNDS]
set -euo pipefail
library=$1
tool=$2
jobs=${3:-$(nproc)}
rounds=${4:-3}
here=$(dirname "$0")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
q() { printf '%q' "$1"; }

echo "== $(find "$library" -type f | wc -l) files, $(du -sh "$library" | cut -f1), $jobs jobs"
python3 "$here/side_by_side.py" "$rounds" \
  "find $(q "$library") -type f -print0 | xargs -0 -P $jobs -I{} ffmpeg -nostdin -loglevel error -i {} -f null -" \
  "rm -rf $(q "$data")/levels && VEXLO_DATA_DIR=$(q "$data") $(q "$tool") scan --jobs $jobs $(q "$library")"
echo "== second scan"
python3 "$here/side_by_side.py" "$rounds" "VEXLO_DATA_DIR=$(q "$data") $(q "$tool") scan --jobs $jobs $(q "$library")"
echo "== peak resident memory of a scan from an empty cache"
rm -rf "$data/levels"
python3 - "$tool" "$jobs" "$library" "$data" <<'PY'
import os, resource, subprocess, sys
tool, jobs, library, data = sys.argv[1:]
result = subprocess.run([tool, "scan", "--jobs", jobs, library], env={**os.environ, "VEXLO_DATA_DIR": data},
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
print(result.stdout.strip().splitlines()[0])
print(f"peak resident memory: {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024:.0f} MB")
PY
