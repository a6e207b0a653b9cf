#!/usr/bin/env bash
# Set up, build and play one of the games: ./run.sh zorvexa | ondrik | brisquel
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

game="${1:-}"
case "$game" in
  zorvexa|ondrik|brisquel) ;;
  "") echo "Usage: ./run.sh zorvexa|ondrik|brisquel" >&2; exit 2 ;;
  *) echo "Unknown game '$game'. Available: zorvexa, ondrik, brisquel" >&2; exit 2 ;;
esac

setup_packages "${BASE_PACKAGES[@]}"
setup_build "$BUILD_DIR" -DSNAKE_TESTS=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: set DISPLAY (an X server) to play. The game is built in $BUILD_DIR/run/$game." >&2
  exit 1
fi
cd "$BUILD_DIR/run/$game"
exec "./$game"
