#!/usr/bin/env bash
# Prints the Debian version of the package built from a source tree, and the
# time of its commit in seconds since 1970 (the package's
# SOURCE_DATE_EPOCH), on one line: "VERSION SECONDS".
#
#   cmake/package-version.sh BASE [DIR]
#   cmake/package-version.sh --commit [DIR]
#   cmake/package-version.sh --files [DIR]
#
# BASE is the project's version (3.0), DIR the source tree (default: this
# one). The version comes from the commit the tree holds:
#   - the commit tagged "v"BASE (v3.0) is the release: version BASE;
#   - any other commit: BASE+git<time>.<count>.<hash, 12 digits>, the commit
#     time in UTC as YYYYMMDDhhmmss and the number of commits since the
#     newest release tag (v<digits>...), or since the first commit where
#     there is none. Debian orders every later commit's package after the
#     one before and after the release BASE; commits of one second by their
#     count, as they were committed. BASE is therefore the last release: the
#     next one raises it first and is tagged at that commit.
# Where the tree is a git checkout git says which commit it is. git refuses
# to read another user's checkout (its configuration could have git run
# commands): root reads it with its owner's rights instead; anyone else, or
# a checkout git cannot read for another reason, gets git's reason and the
# script fails, rather than a version of another kind. A tree exported with
# "git archive" has the commit written into cmake/source-commit (an
# export-subst file); so has the copy that tools/package.sh builds. A tree
# with neither (or an archive whose history has no release tag, which
# cannot tell the count) is BASE+0local<time of its newest file>: Debian
# orders it before every build from git of that release, and says so.
#
# --commit prints the commit's line as cmake/source-commit holds it:
# "SECONDS HASH DESCRIPTION", the description as git describe gives it
# ("v3.0-6-g<hash>", "v3.0"), or "-<count>-g<hash>" without a tag; nothing
# for a tree that tells no commit.
#
# --files lists the tree's own files, each ended by a NUL: in a checkout
# the working tree's files that git tracks or would (ignored ones left
# out); elsewhere every file but what builds write into the tree (build
# trees hold a CMakeCache.txt or a CACHEDIR.TAG; the Debian build's own
# files are named below).
set -euo pipefail

base=$1
dir=$(cd "${2:-$(dirname "$0")/..}" && pwd -P)
commit_file=cmake/source-commit
release_tags='v[0-9]*'

fail() {
  echo "package-version: $*" >&2
  exit 1
}

# git in the checkout, as its owner when run by root.
run_git() {
  local owner group home
  owner=$(stat -c %u "$dir/.git")
  if [ "$(id -u)" = 0 ] && [ "$owner" != 0 ]; then
    group=$(stat -c %g "$dir/.git")
    home=$(getent passwd "$owner" | cut -d: -f6) || true
    setpriv --reuid="$owner" --regid="$group" --clear-groups env HOME="${home:-/nonexistent}" git -C "$dir" "$@"
  else
    git -C "$dir" "$@"
  fi
}

# The commit's line, from git or from the exported file; nothing when the
# tree tells neither.
commit_line() {
  # A tree is a checkout when it is the top of a work tree itself: a
  # tarball unpacked somewhere inside another repository is not.
  if [ -e "$dir/.git" ]; then
    command -v git >/dev/null || fail "$dir is a git checkout, but git is not installed"
    local out
    if ! out=$(run_git log -1 --format='%ct %H' 2>&1); then
      fail "$dir is a git checkout, but git cannot read it: $(printf '%s' "$out" | tr '\n' ' ')"
    fi
    local description
    if ! description=$(run_git describe --tags --match "$release_tags" 2>/dev/null); then
      description="-$(run_git rev-list --count HEAD)-g$(run_git rev-parse --short=12 HEAD)"
    fi
    echo "$out $description"
    return
  fi
  local line=""
  if [ -f "$dir/$commit_file" ]; then
    line=$(head -n 1 "$dir/$commit_file")
  fi
  case "$line" in
    '$Format:'*) ;;   # not filled in: not an exported tree
    *' '*' '?*) echo "$line" ;;
    *' '*)
      echo "package-version: the archive's history has no release tag ($release_tags), so its commit count is unknown" >&2 ;;
  esac
}

source_files() {
  if [ -e "$dir/.git" ]; then
    # Tracked files deleted from the working tree are listed too: not here.
    run_git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
      if [ -e "$dir/$f" ]; then printf '%s\0' "$f"; fi
    done
    return
  fi
  (cd "$dir" && find . \( -type d \( -name .git -o -path ./debian/.debhelper -o -path ./debian/tmp \
      -o -path ./debian/sorvanta-editor -o -exec test -e '{}/CMakeCache.txt' ';' -o -exec test -e '{}/CACHEDIR.TAG' ';' \) \
      -o -path ./debian/files -o -path './debian/*.substvars' -o -path './debian/*.debhelper.log' \
      -o -path ./debian/debhelper-build-stamp \) -prune -o -type f -printf '%P\0')
}

if [ "$base" = --files ]; then
  source_files
  exit 0
fi
line=$(commit_line)
if [ "$base" = --commit ]; then
  [ -z "$line" ] || echo "$line"
  exit 0
fi

if [ -n "$line" ]; then
  read -r seconds hash description <<<"$line"
  [[ "$seconds" =~ ^[0-9]+$ && "$hash" =~ ^[0-9a-f]{12,}$ ]] || fail "not a commit line in $dir: $line"
  # "v3.0" on the tag itself, "v3.0-6-g<hash>" after it, "-301-g<hash>"
  # without one.
  if [[ "$description" =~ ^(.*)-([0-9]+)-g[0-9a-f]+$ ]]; then
    tag=${BASH_REMATCH[1]}
    count=${BASH_REMATCH[2]}
  else
    tag=$description
    count=0
  fi
  if [ "$tag" = "v$base" ] && [ "$count" = 0 ]; then
    echo "$base $seconds"
  else
    echo "$base+git$(date -u -d "@$seconds" +%Y%m%d%H%M%S).$count.${hash:0:12} $seconds"
  fi
  exit 0
fi

# No commit: the time of the tree's newest file.
echo "package-version: $dir tells no commit: its version orders before every build from git" >&2
seconds=$(source_files | (cd "$dir" && xargs -0 -r stat -c '%Y') | sort -n | tail -n1)
[ -n "$seconds" ] || fail "no file in $dir"
echo "$base+0local$(date -u -d "@$seconds" +%Y%m%d%H%M%S) $seconds"
