#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the .cpp files a change touches and
# fails on any finding, listing them. Usage: check-tidy.sh [build folder], by default
# build/test; the folder must be configured and built (compile_commands.json, and the moc
# files the sources include).
#
# The change: what differs from the merge base of HEAD and main (the local branch, else
# origin/main): commits, staged and unstaged edits, and new files. When HEAD lies on main's
# first-parent history (a run on main itself, after a merge), the change is HEAD's last step,
# measured from its first parent: what that merge brought. Without git, without main or
# without a common commit: every .cpp file. ZFW_TIDY_BASE=<revision> measures from that
# revision instead, ZFW_TIDY_BASE=all checks every file.
#
# Only .cpp files are checked, each with its compile command: a header is checked through the
# changed .cpp files that include it (the project's headers are in the header filter), never
# by looking for every file that includes it, which would take minutes for a common header.
# Files that the build folder does not compile (bench/ unless benchmarks are built) are left
# out. The files run in parallel, one clang-tidy per core.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${1:-build/test}"
jobs="${ZFW_CHECK_JOBS:-$(nproc)}"

tidy="${ZFW_CLANG_TIDY:-clang-tidy}"
if ! command -v "$tidy" >/dev/null 2>&1; then
  echo "check-tidy: clang-tidy is not installed (scripts/setup-deps.sh installs it)" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: $build/compile_commands.json is missing: configure and build $build first" >&2
  exit 2
fi

# The files the build compiles, relative to the top of the project: the compile database
# names each on a line of its own ("file": "<absolute path>").
compiled="$(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
  awk -v r="$root/" 'index($0, r) == 1 { print substr($0, length(r) + 1) }' | LC_ALL=C sort -u)"

use_git=no
if command -v git >/dev/null 2>&1 &&
   top="$(git rev-parse --show-toplevel 2>/dev/null)" && [ "$top" -ef "$root" ]; then
  use_git=yes
fi

# The base revision, or empty for every file, and how it was chosen.
base=""
why=""
if [ "${ZFW_TIDY_BASE:-}" = all ]; then
  why="every file (ZFW_TIDY_BASE=all)"
elif [ -n "${ZFW_TIDY_BASE:-}" ]; then
  if [ "$use_git" != yes ] || ! base="$(git rev-parse -q --verify "${ZFW_TIDY_BASE}^{commit}")"; then
    echo "check-tidy: ZFW_TIDY_BASE=$ZFW_TIDY_BASE is not a revision of this checkout" >&2
    exit 2
  fi
  why="the change since $ZFW_TIDY_BASE"
elif [ "$use_git" != yes ]; then
  why="every file (no git checkout)"
else
  main=""
  for ref in main origin/main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
      main="$ref"
      break
    fi
  done
  head="$(git rev-parse -q --verify 'HEAD^{commit}' || true)"
  if [ -z "$main" ] || [ -z "$head" ]; then
    why="every file (no main branch to compare with)"
  elif git rev-list --first-parent "$main" | grep -x "$head" >/dev/null; then
    if base="$(git rev-parse -q --verify 'HEAD^1')"; then
      why="the last step of $main ($(git rev-parse --short HEAD))"
    else
      why="every file (the first commit)"
    fi
  elif base="$(git merge-base HEAD "$main")"; then
    why="the change since the merge base with $main ($(git rev-parse --short "$base"))"
  else
    base=""
    why="every file (no common commit with $main)"
  fi
fi

if [ -n "$base" ]; then
  changed="$( (git diff --name-only --diff-filter=d "$base" -- &&
    git ls-files --others --exclude-standard) | LC_ALL=C sort -u)"
else
  changed="$(bash scripts/list-sources.sh src tests bench fuzz)"
fi
# The changed .cpp files that the build compiles.
mapfile -t files < <(LC_ALL=C comm -12 <(printf '%s\n' "$changed" | grep '\.cpp$' || true) \
  <(printf '%s\n' "$compiled"))
[ -n "${files[0]:-}" ] || files=()

if [ ${#files[@]} -eq 0 ]; then
  echo "check-tidy: no compiled .cpp file ($why)"
  exit 0
fi
echo "check-tidy: ${#files[@]} .cpp files ($why), $jobs at a time"

# Each file's findings are printed in one write when it fails, so parallel files do not mix
# lines. Compiler warnings are the build's business (-Werror there): -Wno-error keeps them from
# turning into clang-tidy errors under clang's other set of warnings. Findings in the project's
# headers count, those in generated files under the build folder do not.
root_re="$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')"
export ZFW_TIDY="$tidy" ZFW_TIDY_BUILD="$build" ZFW_TIDY_HEADERS="^$root_re/(src|tests|bench|fuzz)/"
set +e
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" sh -c '
  out=$("$ZFW_TIDY" -p "$ZFW_TIDY_BUILD" --quiet --warnings-as-errors="*" \
        --header-filter="$ZFW_TIDY_HEADERS" --extra-arg=-Wno-error \
        --extra-arg=-Wno-unknown-warning-option "$1" 2>&1) && exit 0
  printf "%s\n== check-tidy: %s failed\n" "$out" "$1"
  exit 1' sh
rc=$?
set -e
if [ "$rc" -ne 0 ]; then
  echo "check-tidy: findings above (see .clang-tidy for the checks; a false one can be silenced" \
    "on its line with // NOLINT(<check>) and a reason)" >&2
  exit 1
fi
echo "check-tidy: no finding"
