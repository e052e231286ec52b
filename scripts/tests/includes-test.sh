#!/usr/bin/env bash
# Test of the include check (scripts/check-includes.sh) on a copy of the project's sources:
#   - the clean copy passes;
#   - each wrong-way include below, planted alone in a file of its own, fails the check, and
#     the failure names the planted file and the include;
#   - a pair listed as allowed (with a reason) passes, a listed pair without a reason fails;
#   - a second header of an existing header's file name fails.
# Exit 0 when all hold, 1 with the failed expectations.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

copy="$work/copy"
mkdir -p "$copy"
cp -R "$root/src" "$root/tests" "$root/scripts" "$copy/"
check="$copy/scripts/check-includes.sh"

out="$(bash "$check" 2>&1)" || fail "the clean copy fails the check: $out"

# Wrong-way includes: the including file (created for the case), the header it names, and why
# it is wrong.
plants='
src/controls/Planted.cpp          grid/core/CellStore.h              controls below the grid model
src/controls/core/Planted.cpp     grid/core/GridOps.h                controls core below the grid model
src/grid/Planted.cpp              grid/dropdown/ExtGridDropDown.h    cycle: grid/dropdown links grid
src/grid/io/Planted.cpp           grid/io/office/OfficeExchange.h    cycle: grid/io/office links grid/io
src/grid/Planted.cpp              tree/LazyTreesControl.h            grid and tree know nothing of each other
src/tree/Planted.cpp              grid/ExtGrid.h                     tree and grid know nothing of each other
src/markup/Planted.cpp            grid/core/CellStore.h              markup below the grid
src/markup/Planted.cpp            controls/core/DropDownText.h       markup below the controls
src/grid/print/Planted.cpp        grid/io/GridIO.h                   print and io link nothing of each other
'
planted=0
while read -r file header why; do
  [ -n "$file" ] || continue
  planted=$((planted + 1))
  printf '#include "%s"\n' "$header" >"$copy/$file"
  if out="$(bash "$check" 2>&1)"; then
    fail "$file including $header ($why) passes the check"
  elif [[ "$out" != *"$file:1: "*"\"$header\""* ]]; then
    fail "$file including $header ($why) fails without naming it: $out"
  fi
  rm "$copy/$file"
done <<<"$plants"
[ "$planted" -eq 9 ] || fail "$planted wrong-way includes planted, 9 expected"

# An allowed pair lets exactly that include pass; a pair without its reason is refused.
printf '#include "grid/core/CellStore.h"\n' >"$copy/src/controls/Planted.cpp"
cp "$check" "$work/check.orig"
sed -i "s|^allowed='\$|allowed='\ncontrols  grid/core  a reason given for the test|" "$check"
out="$(bash "$check" 2>&1)" || fail "an allowed pair still fails: $out"
cp "$work/check.orig" "$check"
sed -i "s|^allowed='\$|allowed='\ncontrols  grid/core|" "$check"
if out="$(bash "$check" 2>&1)"; then
  fail "an allowed pair without a reason passes"
elif [[ "$out" != *"a reason"* ]]; then
  fail "an allowed pair without a reason fails without saying why: $out"
fi
cp "$work/check.orig" "$check"
rm "$copy/src/controls/Planted.cpp"

# A second header of an existing name, in another module.
printf '#pragma once\n' >"$copy/src/grid/core/Canvas.h"
if out="$(bash "$check" 2>&1)"; then
  fail "a second Canvas.h passes the check"
elif [[ "$out" != *"Canvas.h"*"src/controls/Canvas.h"* ]]; then
  fail "a second Canvas.h fails without naming both: $out"
fi
rm "$copy/src/grid/core/Canvas.h"

out="$(bash "$check" 2>&1)" || fail "the copy fails the check after the plants were removed: $out"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "include check: clean copy passes, $planted wrong-way includes, allowed pairs and a shared header name caught"
