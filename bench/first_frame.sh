#!/usr/bin/env bash
# Start-up time: runs the Release game headless (SDL's offscreen driver) until its first frame is
# drawn, RUNS times, and prints each "First frame drawn after N ms" figure and their median.
# Usage: bench/first_frame.sh [RUNS] [game options...], e.g. bench/first_frame.sh 7 --scene GamePlay
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
shift || true
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
figures=()
for ((i = 0; i < runs; ++i)); do
  line=$(build/ringfall --headless --quit-after 0 --screenshot "$scratch/frame.png" --data-dir "$scratch/data" \
    --cache-dir "$scratch/cache" "$@" 2>&1 | grep -o 'First frame drawn after [0-9]* ms' || true)
  [ -n "$line" ] || { echo "run $i logged no first frame" >&2; exit 1; }
  figures+=("$(echo "$line" | grep -o '[0-9]*')")
done
echo "runs (ms): ${figures[*]}"
printf '%s\n' "${figures[@]}" | sort -n | awk '{a[NR]=$1} END {print "median (ms): " a[int((NR+1)/2)]}'
