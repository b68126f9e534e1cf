#!/usr/bin/env bash
# Prints the Debian version of the package built from a source tree, and the
# time its sources were last changed in seconds since 1970 (the package's
# SOURCE_DATE_EPOCH), on one line: "VERSION SECONDS".
#
#   tools/package-version.sh BASE [DIR]
#
# BASE is the project's version (3.0), DIR the source tree (default: this
# one). In a git checkout:
#   - HEAD tagged "v"BASE (v3.0) is the release: version BASE;
#   - any other commit: BASE+git<commit time>.<hash, 12 digits>, the commit
#     time in UTC as YYYYMMDDhhmmss, so that apt takes every later commit's
#     package as an upgrade of the one before, and of the release BASE.
#     BASE is therefore the last release: the next one raises it first and
#     is tagged at that commit (tagging BASE again later would order before
#     the packages of the commits between).
# The time is the commit's. A tree without git (an exported tarball) gets
# BASE+local<time>, the time of its newest file, build trees left out.
set -euo pipefail
base=$1
dir=$(cd "${2:-$(dirname "$0")/..}" && pwd -P)

# A tree is a checkout when it is the top of a work tree itself: a tarball
# unpacked somewhere inside another repository is not.
if command -v git >/dev/null && [ "$(git -C "$dir" rev-parse --show-toplevel 2>/dev/null)" = "$dir" ]; then
  seconds=$(git -C "$dir" log -1 --format=%ct)
  if git -C "$dir" tag --points-at HEAD | grep -qxF "v$base"; then
    echo "$base $seconds"
  else
    stamp=$(TZ=UTC git -C "$dir" log -1 --date=format-local:%Y%m%d%H%M%S --format=%cd)
    echo "$base+git$stamp.$(git -C "$dir" log -1 --abbrev=12 --format=%h) $seconds"
  fi
else
  # Build trees are the folders that hold a CMakeCache.txt.
  seconds=$(find "$dir" -type d \( -name .git -o -exec test -e '{}/CMakeCache.txt' ';' \) -prune \
    -o -type f -printf '%T@\n' | sort -n | tail -n1 | cut -d. -f1)
  if [ -z "$seconds" ]; then
    echo "package-version: no file in $dir" >&2
    exit 1
  fi
  echo "$base+local$(date -u -d "@$seconds" +%Y%m%d%H%M%S) $seconds"
fi
