#!/usr/bin/env bash
# Fails, listing the files, when a tracked *.h or *.cpp differs from what clang-format 14 makes of it
# with the repository's .clang-format. Other clang-format versions format differently, so only 14 counts.
set -euo pipefail
cd "$(dirname "$0")/.."

find_formatter() {
  local candidate
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1 && "$candidate" --version | grep -q 'version 14\.'; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

if ! formatter=$(find_formatter); then
  scripts/install-deps.sh
  formatter=$(find_formatter) || { echo "format-check: clang-format 14 not found" >&2; exit 1; }
fi

# One clang-format per file, so each offender is named; file names travel as arguments, never as code.
offenders=$(git ls-files -z -- '*.h' '*.cpp' |
  xargs -0 -r -n 1 -P "$(nproc)" sh -c '"$1" --style=file --dry-run --Werror "$2" >/dev/null 2>&1 || printf "%s\n" "$2"' _ "$formatter" |
  sort)

if [ -n "$offenders" ]; then
  echo "format-check: not formatted with $formatter (run: $formatter -i FILE):" >&2
  while IFS= read -r file; do echo "  $file" >&2; done <<<"$offenders"
  exit 1
fi
echo "format-check: $(git ls-files -- '*.h' '*.cpp' | wc -l) files formatted"
