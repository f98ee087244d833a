#!/usr/bin/env bash
# Start-up time: runs the Release game headless (SDL's offscreen driver) until its first frame is
# drawn, RUNS times, and prints each "First frame drawn after N ms" figure and their median.
# Usage: bench/first_frame.sh [RUNS] [game options...], e.g. bench/first_frame.sh 7 --scene GamePlay
# With BASELINE=path/to/an/older/ringfall the two binaries run in turn (baseline first, then
# build/ringfall), so a drift in the machine's load touches both alike, and both are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
shift || true
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
binaries=(build/ringfall)
[ -n "${BASELINE:-}" ] && binaries=("$BASELINE" build/ringfall)
declare -A figures
for ((i = 0; i < runs; ++i)); do
  for b in "${binaries[@]}"; do
    rm -rf "$scratch/data" "$scratch/cache"
    line=$("$b" --headless --quit-after 0 --screenshot "$scratch/frame.png" --data-dir "$scratch/data" \
      --cache-dir "$scratch/cache" "$@" 2>&1 | grep -o 'First frame drawn after [0-9]* ms' || true)
    [ -n "$line" ] || { echo "$b: run $i logged no first frame" >&2; exit 1; }
    figures[$b]+="$(echo "$line" | grep -o '[0-9]*') "
  done
done
for b in "${binaries[@]}"; do
  prefix=""
  [ ${#binaries[@]} -gt 1 ] && prefix="$b "
  echo "${prefix}runs (ms): ${figures[$b]% }"
  printf '%s\n' ${figures[$b]} | sort -n | awk -v p="$prefix" '{a[NR]=$1} END {print p "median (ms): " a[int((NR+1)/2)]}'
done
