#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs. Does nothing when every
# package is already there.
#
#   tools/install-deps.sh                  building, running and testing everything
#   tools/install-deps.sh --editor         building and running the editor only
#   tools/install-deps.sh --list [--editor] prints the packages, installs nothing
#
# The editor's run-time packages are listed in tools/run-packages.txt (the
# first of each line's alternatives is installed), the packages only the
# tests need in tools/test-packages.txt: one a line, "#" starts a comment.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

list=0
editor=0
for arg in "$@"; do
  case "$arg" in
    --list) list=1 ;;
    --editor) editor=1 ;;
    *) echo "install-deps: unknown option $arg" >&2; exit 2 ;;
  esac
done

# The names in one of the lists, without comments, blank lines, the field
# names of the run-time list ("Depends:") and alternatives after the first.
read_list() {
  sed -e 's/#.*//' -e 's/^[[:alpha:]-]*://' -e 's/|.*//' -e 's/[[:space:]]//g' "$1" | grep -v '^$' || true
}

# Building the editor.
# libxcb1-dev: the dialogs tell an X window manager they have no taskbar entry.
packages=(build-essential cmake pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev)
mapfile -t -O "${#packages[@]}" packages < <(read_list "$here/run-packages.txt")
if [ "$editor" = 0 ]; then
  # The test toolchain: GoogleTest, Google Benchmark, clang for the fuzzer,
  # locales for the tests under other locales.
  packages+=(libgtest-dev googletest libbenchmark-dev clang libclang-rt-14-dev locales)
  mapfile -t -O "${#packages[@]}" packages < <(read_list "$here/test-packages.txt")
fi

if [ "$list" = 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
