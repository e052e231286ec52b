#!/usr/bin/env bash
# Prints the C++ files (*.cpp, *.h) under the given folders of the project (for example
# "src tests"), one per line, relative to the top of the project and sorted, for the checks
# that read every source file. In a git checkout with git installed: the files git tracks or
# would track (new files included, ignored ones left out). Elsewhere (a copy unpacked from an
# archive, or no git): every such file found in the folders. Fails, with a message, when the
# listing fails; an empty list is the caller's to refuse.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if [ $# -eq 0 ]; then
  echo "list-sources: name the folders to list (for example: src tests)" >&2
  exit 2
fi

# Git answers only when the project is the top of its checkout: a copy unpacked inside some
# other repository would otherwise be listed by that repository's rules.
use_git=no
if command -v git >/dev/null 2>&1 &&
   top="$(git rev-parse --show-toplevel 2>/dev/null)" && [ "$top" -ef "$root" ]; then
  use_git=yes
fi

if [ "$use_git" = yes ]; then
  patterns=()
  for d in "$@"; do patterns+=("$d/*.cpp" "$d/*.h"); done
  if ! listed="$(git ls-files --cached --others --exclude-standard -- "${patterns[@]}")"; then
    echo "list-sources: 'git ls-files' failed in $root" >&2
    exit 2
  fi
  # A file deleted but not yet committed is still listed by git.
  while IFS= read -r f; do [ -n "$f" ] && [ -f "$f" ] && printf '%s\n' "$f"; done <<<"$listed" |
    LC_ALL=C sort
else
  dirs=()
  for d in "$@"; do [ -d "$d" ] && dirs+=("$d"); done
  if [ ${#dirs[@]} -gt 0 ]; then
    find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort
  fi
fi
