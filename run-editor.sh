#!/usr/bin/env bash
# Installs what building and running the editor need, builds the editor
# alone (no tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh --editor
bash tools/build.sh --editor
# Without a display the editor says so in one line and ends.
exec build/main/sorvanta-editor "$@"
