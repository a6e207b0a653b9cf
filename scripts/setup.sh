#!/usr/bin/env bash
# Shared set-up for run.sh, test.sh and bench.sh: install what is missing,
# configure and build. Source it; it defines setup_packages and setup_build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-$(nproc)}"

# Everything the three games and the asset generator build with.
BASE_PACKAGES=(build-essential cmake pkg-config python3
  libsdl2-dev libsdl2-ttf-dev libsdl1.2-dev libfreeimage-dev libtinyxml2-dev
  libassimp-dev freeglut3-dev libglm-dev libfreetype-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  fonts-dejavu-core)
TEST_PACKAGES=(xvfb xauth libx11-dev libxtst-dev imagemagick libgtest-dev
  clang libclang-rt-14-dev)

# Installs every named Debian package that is not installed yet.
setup_packages() {
  local missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Missing packages (${missing[*]}) and no root or sudo to install them." >&2
      return 1
    fi
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds into $1 (default $BUILD_DIR) with extra CMake arguments.
setup_build() {
  local dir="${1:-$BUILD_DIR}"
  shift || true
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

# Starts a private virtual X server and sets DISPLAY to it. The server picks
# a free display number itself (-displayfd) and writes it once it accepts
# clients, so a display already taken by another server is never used. Stops
# the script with one line when no server could be started.
XVFB_PID=""
start_virtual_display() {
  local dir="$1" number="" waited
  mkdir -p "$dir"
  : >"$dir/display-number"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display-number" >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for waited in $(seq 300); do
    number="$(tr -dc 0-9 <"$dir/display-number")"
    [ -n "$number" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$number" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
    echo "Could not start the virtual X server (Xvfb): $(tail -n 1 "$dir/xvfb.log" 2>/dev/null)" >&2
    stop_virtual_display
    exit 1
  fi
  export DISPLAY=":$number"
}

stop_virtual_display() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=""
}

# A scratch folder of this run for everything the tests write outside the
# build (TMPDIR, TEST_TMPDIR): removed when the run ends, however it ends.
RUN_TMP=""
start_run_tmp() {
  rm -rf "$1"
  mkdir -p "$1"
  RUN_TMP="$(cd "$1" && pwd)"
  export TMPDIR="$RUN_TMP" TEST_TMPDIR="$RUN_TMP"
}

stop_run_tmp() {
  if [ -n "$RUN_TMP" ]; then rm -rf "$RUN_TMP"; fi
  RUN_TMP=""
}
