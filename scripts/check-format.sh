#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/, bench/ or fuzz/ differs from what clang-format makes
# of it with the repository's .clang-format, and lists those files. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/setup-deps.sh installs it)" >&2
  exit 2
fi

# The listing runs on its own first, so that a failure stops the check instead of passing it on
# zero files.
listed="$(bash scripts/list-sources.sh src tests bench fuzz)"
mapfile -t files <<<"$listed"
[ -n "$listed" ] || files=()
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ file found under src/, tests/, bench/ or fuzz/ of $PWD" >&2
  exit 2
fi

# clang-format names every file that differs in its messages ("<file>:<line>:<col>: error: code
# should be clang-formatted"). Each batch prints its own short list in one write, so parallel
# batches do not mix lines. A batch where clang-format failed otherwise (an unreadable file or
# style) prints its messages and a line "!", so that a failure cannot pass as a clean layout.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 40 -P "${ZFW_CHECK_JOBS:-3}" sh -c '
    out=$(clang-format --dry-run -Werror "$@" 2>&1) && exit 0
    v=$(printf "%s\n" "$out" |
        sed -n "s/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p" | sort -u)
    if [ -z "$v" ]; then printf "%s\n" "$out" >&2; echo "!"; else printf "%s\n" "$v"; fi' sh |
  sort -u)

for b in "${bad[@]}"; do
  if [ "$b" = "!" ]; then
    echo "check-format: clang-format failed (see its messages above)" >&2
    exit 2
  fi
done
if [ ${#bad[@]} -ne 0 ]; then
  echo "check-format: ${#bad[@]} of ${#files[@]} files differ from clang-format's layout:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "check-format: run 'clang-format -i <file>' on them" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
