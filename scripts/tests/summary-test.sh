#!/usr/bin/env bash
# Test of scripts/gtest-summary.sh: the counts of a build's GoogleTest reports and the list of
# skipped cases with their reasons, read from a report GoogleTest wrote (data/gtest-report.xml:
# one passed case, one failed, a skip with a reason full of characters XML escapes, a skip
# without a reason, and two parameterised cases skipped in SetUp).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/build/gtest-results"
cp "$here/data/gtest-report.xml" "$work/build/gtest-results/a.xml"
cp "$here/data/gtest-report.xml" "$work/build/gtest-results/b.xml"
expected='== demo build: 12 test cases run
2 passed, 2 failed, 8 skipped
skipped:
  P/F.Case/0: in setup
  P/F.Case/0: in setup
  P/F.Case/1: in setup
  P/F.Case/1: in setup
  Suite.SkipsBare
  Suite.SkipsBare
  Suite.SkipsWithReason: tool "x" & <y> isn'"'"'t installed
  Suite.SkipsWithReason: tool "x" & <y> isn'"'"'t installed'
out="$(bash "$here/../gtest-summary.sh" "$work/build" "demo build")" || {
  echo "FAILED: gtest-summary.sh exited with $?"
  exit 1
}
if [ "$out" != "$expected" ]; then
  echo "FAILED: the summary differs from the expected one:"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$out")
  exit 1
fi

# No report at all (every entry crashed before writing one): zero counts, no list.
rm "$work/build/gtest-results/"*.xml
out="$(bash "$here/../gtest-summary.sh" "$work/build" "empty")"
if [ "$out" != "$(printf '== empty: 0 test cases run\n0 passed, 0 failed, 0 skipped')" ]; then
  echo "FAILED: the summary of no report: $out"
  exit 1
fi
echo "gtest summary: counts and skipped cases as expected"
