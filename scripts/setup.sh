#!/usr/bin/env bash
# Shared by ./play and ./test: makes sure the Debian packages the build and the tests need are
# installed, then configures a build folder. Sourced, so it can stop its caller.
# Usage: setup_packages; configure_build DIR BUILD_TYPE [extra cmake args]

RINGFALL_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libglm-dev
  nlohmann-json3-dev libstb-dev libcli11-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri libgles2
  fonts-wqy-microhei fontconfig
)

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
  "${runner[@]}" apt-get update -q || { echo "apt-get update failed" >&2; exit 1; }
  "${runner[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" ||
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

build_jobs() {
  nproc 2>/dev/null || echo 2
}
