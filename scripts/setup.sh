#!/usr/bin/env bash
# Shared by ./play and ./test: makes sure the Debian packages the build and the tests need are
# installed, then configures a build folder. Sourced, so it can stop its caller.
# Usage: setup_packages; configure_build DIR BUILD_TYPE [extra cmake args]

RINGFALL_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libglm-dev
  nlohmann-json3-dev libstb-dev libcli11-dev libfontconfig-dev libcurl4-openssl-dev libmeshoptimizer-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri libgles2
  fonts-wqy-microhei fontconfig
)

# The package manager's locks, held by another installation (apt, unattended upgrades, a
# software centre) while it runs. Tests point these at a file of their own.
RINGFALL_PACKAGE_LOCKS=${RINGFALL_PACKAGE_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}
RINGFALL_PACKAGE_LOCK_WAIT=${RINGFALL_PACKAGE_LOCK_WAIT:-300}

# The process that holds one of the package manager's locks, from the kernel's table of locks
# (/proc/locks names each lock by device and inode); nothing when none is held.
package_lock_holder() {
  local f id
  for f in $RINGFALL_PACKAGE_LOCKS; do
    [ -e "$f" ] || continue
    id=$(printf '%02x:%02x:%s' "$(stat -c %Hd "$f")" "$(stat -c %Ld "$f")" "$(stat -c %i "$f")") || continue
    # "1: POSIX  ADVISORY  WRITE 1234 fe:00:408225 0 EOF": the holder's pid precedes the id.
    awk -v id="$id" '$2 != "->" { for (i = 2; i <= NF; i++) if ($i == id) { print $(i - 1); exit } }' \
      /proc/locks 2>/dev/null | grep . && return 0
  done
  return 0
}

# Waits, saying so, while another installation holds the package manager's lock, for up to
# RINGFALL_PACKAGE_LOCK_WAIT seconds (five minutes); fails when it is still held then.
wait_for_package_lock() {
  local holder waited=0 limit="${RINGFALL_PACKAGE_LOCK_WAIT} s"
  holder=$(package_lock_holder)
  [ -z "$holder" ] && return 0
  [ "$RINGFALL_PACKAGE_LOCK_WAIT" -eq 60 ] && limit="a minute"
  [ $((RINGFALL_PACKAGE_LOCK_WAIT % 60)) -eq 0 ] && [ "$RINGFALL_PACKAGE_LOCK_WAIT" -gt 60 ] &&
    limit="$((RINGFALL_PACKAGE_LOCK_WAIT / 60)) minutes"
  echo "Another package installation (process $holder) holds the package manager's lock;" \
    "waiting up to $limit for it to finish..."
  while holder=$(package_lock_holder) && [ -n "$holder" ]; do
    if [ "$waited" -ge "$RINGFALL_PACKAGE_LOCK_WAIT" ]; then
      echo "The package manager is still busy (process $holder) after ${waited} s; try again once it has finished." >&2
      return 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
  echo "The package manager is free again; going on."
}

setup_packages() {
  local missing=()
  local p
  for p in "${RINGFALL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}"
  local runner=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      runner=(sudo)
    elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
      runner=(sudo)
    else
      echo "Cannot install packages without root. Run:" >&2
      echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  wait_for_package_lock || exit 1
  # apt waits by itself too, for a lock taken between the check above and its own start.
  local wait=(-o "DPkg::Lock::Timeout=${RINGFALL_PACKAGE_LOCK_WAIT}")
  "${runner[@]}" apt-get "${wait[@]}" update -q || { echo "apt-get update failed" >&2; exit 1; }
  "${runner[@]}" apt-get "${wait[@]}" install -y -q --no-install-recommends "${missing[@]}" ||
    { echo "apt-get install failed for: ${missing[*]}" >&2; exit 1; }
}

configure_build() {
  local dir=$1 type=$2
  shift 2
  local gen=()
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
  fi
  cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null || exit 1
}

# RINGFALL_JOBS overrides the job count, for machines shared between several builds.
build_jobs() {
  if [ -n "${RINGFALL_JOBS:-}" ]; then echo "$RINGFALL_JOBS"; return; fi
  nproc 2>/dev/null || echo 2
}
