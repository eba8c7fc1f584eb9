#!/usr/bin/env bash
# Installs what is missing, builds, and runs the desktop program. Without a real mouse attached,
# the virtual mouse stands in (--simulate). Without a display, the window is rendered off screen
# instead: one picture per page, whose paths are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Only the two programs (and the data, skin and icon they load): the tests and benchmarks are
# built by scripts/test.sh, and would make a first run take many times as long.
bash scripts/build.sh release --target korvane --target korvane-cli

args=()
if ! build/bin/korvane-cli devices >/dev/null 2>&1; then
  echo "No supported mouse attached: the virtual mouse stands in."
  args+=(--simulate)
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out=build/screenshots
  mkdir -p "$out"
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): writing a picture of every page instead."
  for page in home buttons dpi macro lighting device settings; do
    build/bin/korvane "${args[@]}" --screenshot="$out/$page.png" --page="$page"
    echo "$PWD/$out/$page.png"
  done
  exit 0
fi
exec build/bin/korvane "${args[@]}" "$@"
