#!/usr/bin/env bash
# Test of the source checks (scripts/check-format.sh, scripts/check-includes.sh) and of the
# listing they share (scripts/list-sources.sh):
#   - a copy of the project without .git (as unpacked from an archive) lists and checks the
#     same files as the project itself;
#   - a check that finds no file to check fails, and so does a check whose listing or whose
#     tool fails, instead of passing on zero files.
# Exit 0 when all hold, 77 (skipped) without clang-format, 1 with the failed expectations.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is not installed (scripts/setup-deps.sh installs it)"
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A copy of what an archive of the project holds, without .git.
copy="$work/copy"
mkdir -p "$copy"
for d in src tests bench fuzz scripts; do
  [ -d "$root/$d" ] && cp -R "$root/$d" "$copy/"
done
cp "$root/.clang-format" "$copy/"
[ -e "$copy/.git" ] && fail "the copy holds .git"

# 1. The same listing with and without git.
for folders in "src tests bench fuzz" "src tests"; do
  # shellcheck disable=SC2086
  bash "$root/scripts/list-sources.sh" $folders >"$work/here.txt" || fail "listing in the project"
  # shellcheck disable=SC2086
  bash "$copy/scripts/list-sources.sh" $folders >"$work/copy.txt" || fail "listing in the copy"
  [ -s "$work/here.txt" ] || fail "the project lists no file under $folders"
  if ! cmp -s "$work/here.txt" "$work/copy.txt"; then
    fail "the copy lists other files under $folders than the project:"
    diff "$work/here.txt" "$work/copy.txt" | head -20
  fi
done

# 2. Both checks pass in the copy, over as many files as the project lists.
n_format="$(bash "$root/scripts/list-sources.sh" src tests bench fuzz | wc -l)"
n_includes="$(bash "$root/scripts/list-sources.sh" src tests | wc -l)"
out="$(bash "$copy/scripts/check-format.sh" 2>&1)" || fail "check-format in the copy: $out"
[ "$out" = "check-format: $n_format files formatted" ] ||
  fail "check-format in the copy says '$out', expected $n_format files"
out="$(bash "$copy/scripts/check-includes.sh" 2>&1)" || fail "check-includes in the copy: $out"
[ "$out" = "check-includes: $n_includes files, include direction kept" ] ||
  fail "check-includes in the copy says '$out', expected $n_includes files"

# expect_failure <name> <expected message part> <command...>: the command must fail and say so.
expect_failure() {
  local name="$1" says="$2"
  shift 2
  local out
  if out="$("$@" 2>&1)"; then
    fail "$name passed: $out"
  elif [[ "$out" != *"$says"* ]]; then
    fail "$name failed without saying '$says': $out"
  fi
}

# 3. A copy with no source file: both checks fail.
empty="$work/empty"
mkdir -p "$empty/src" "$empty/tests"
cp -R "$copy/scripts" "$copy/.clang-format" "$empty/"
expect_failure "check-format on no file" "no C++ file found" bash "$empty/scripts/check-format.sh"
expect_failure "check-includes on no file" "no C++ file found" \
  bash "$empty/scripts/check-includes.sh"

# 4. A git that knows the checkout but fails to list it (the listing's failure must not be
#    taken for an empty list), and a clang-format that fails on its own.
fake="$work/fake-bin"
mkdir -p "$fake"
cat >"$fake/git" <<EOF
#!/bin/sh
if [ "\$1" = rev-parse ]; then echo "$copy"; exit 0; fi
echo "fatal: not a git repository" >&2
exit 128
EOF
cat >"$fake/clang-format" <<'EOF'
#!/bin/sh
echo "clang-format: cannot read the style" >&2
exit 1
EOF
chmod +x "$fake/git" "$fake/clang-format"
# Only the fake git: clang-format stays the real one.
mkdir -p "$work/git-only"
cp "$fake/git" "$work/git-only/"
expect_failure "list-sources with a failing git" "git ls-files" \
  env PATH="$work/git-only:$PATH" bash "$copy/scripts/list-sources.sh" src
expect_failure "check-format with a failing git" "git ls-files" \
  env PATH="$work/git-only:$PATH" bash "$copy/scripts/check-format.sh"
expect_failure "check-includes with a failing git" "git ls-files" \
  env PATH="$work/git-only:$PATH" bash "$copy/scripts/check-includes.sh"
rm "$fake/git"
expect_failure "check-format with a failing clang-format" "clang-format failed" \
  env PATH="$fake:$PATH" bash "$copy/scripts/check-format.sh"

if [ "$failures" -ne 0 ]; then
  echo "$failures expectations failed"
  exit 1
fi
echo "source checks: the copy without git checks the same $n_format and $n_includes files"
