#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the editor.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
bash tools/build.sh
if [ -x build/main/Sorvanta ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: set DISPLAY (or QT_QPA_PLATFORM=offscreen) to start the editor."
    exit 1
  fi
  exec build/main/Sorvanta "$@"
fi
echo "Built the serial link, the parameter model and the curve maths; the editor window is not built yet."
echo "The processor emulator runs as: build/tools/sorvanta-emulator"
