#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs. Does nothing when every
# package is already there.
#
#   tools/install-deps.sh                    building, running and testing everything
#   tools/install-deps.sh --editor           building and running the editor only
#   tools/install-deps.sh --package          building the Debian package
#   tools/install-deps.sh --list [--editor|--package]
#                                            prints the packages, installs nothing
#
# One list each: what building needs is debian/control's Build-Depends
# (apt-get build-dep installs them for the package, with build-essential;
# the editor alone is built without Debian's packaging tools, debhelper);
# what the editor needs at run time beyond the libraries it links is the
# binary package's Depends and Recommends there (the first of each line's
# alternatives is installed); what only the tests need is
# tools/test-packages.txt: one a line, "#" starts a comment.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
control="$root/debian/control"

list=0
mode=all
for arg in "$@"; do
  case "$arg" in
    --list) list=1 ;;
    --editor) mode=editor ;;
    --package) mode=package ;;
    *) echo "install-deps: unknown option $arg" >&2; exit 2 ;;
  esac
done

# The packages of a field of debian/control (every stanza that has it):
# the first of each entry's alternatives, without versions, architectures
# and substitutions such as ${shlibs:Depends}.
control_field() {
  awk -v field="$1" '
    /^#/ { next }
    /^[^ \t]/ { inside = (index($0, field ":") == 1); if (inside) print substr($0, length(field) + 2); next }
    inside && /^[ \t]/ { print }
  ' "$control" | tr ',' '\n' | sed -e 's/|.*//' -e 's/[[(<].*//' -e 's/[[:space:]]//g' -e '/^\$/d' -e '/^$/d'
}

# The names in the test list, without comments and blank lines.
read_list() {
  sed -e 's/#.*//' -e 's/[[:space:]]//g' "$1" | grep -v '^$' || true
}

mapfile -t build < <(control_field Build-Depends | grep -v '^debhelper-compat$')
packages=()
if [ "$mode" != package ]; then
  mapfile -t packages < <(control_field Depends; control_field Recommends)
fi
if [ "$mode" = all ]; then
  mapfile -t -O "${#packages[@]}" packages < <(read_list "$here/test-packages.txt")
fi
# The package's build takes the Build-Depends whole (debhelper-compat is
# debhelper's); the editor alone takes them one by one, without it.
tools=(build-essential)
if [ "$mode" = editor ]; then
  packages=("${tools[@]}" "${build[@]}" "${packages[@]}")
else
  tools+=(debhelper)
fi

if [ "$list" = 1 ]; then
  if [ "$mode" = editor ]; then
    printf '%s\n' "${packages[@]}"
  else
    printf '%s\n' "${tools[@]}" "${build[@]}" "${packages[@]}"
  fi
  exit 0
fi

# dpkg-checkbuilddeps (of dpkg-dev, which build-essential brings) says
# whether anything the package's build needs is missing.
build_missing=0
if [ "$mode" != editor ]; then
  if ! command -v dpkg-checkbuilddeps >/dev/null || ! (cd "$root" && dpkg-checkbuilddeps >/dev/null 2>&1); then
    build_missing=1
  fi
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ "$build_missing" = 0 ] && [ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update
if [ "$build_missing" = 1 ]; then
  echo "Installing what debian/control's Build-Depends name"
  (cd "$root" && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get build-dep -y ./)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi
