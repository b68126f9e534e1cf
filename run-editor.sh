#!/usr/bin/env bash
# Installs what building and running the editor need, builds the editor
# alone (no tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh --editor
bash tools/build.sh --editor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: set DISPLAY (or QT_QPA_PLATFORM=offscreen) to start the editor."
  exit 1
fi
exec build/main/sorvanta-editor "$@"
