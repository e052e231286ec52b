#!/usr/bin/env bash
# Usage: gtest-summary.sh <build folder> <name of the build>
# Sums the GoogleTest XML reports that the ctest entries of the build folder wrote to
# <build folder>/gtest-results/, and prints the count of cases run, failed and skipped, then
# each skipped case with the reason it gave. An entry that stopped before writing its report (a
# crash) has failed in ctest already; its cases are missing from the count.
set -euo pipefail

summary() {
  local dir="$1/gtest-results"
  local run=0 failed=0 skipped=0 n
  local reports=()
  shopt -s nullglob
  for f in "$dir"/*.xml; do
    reports+=("$f")
    n=$(grep -c 'status="run"' "$f" || true); run=$((run + n))
    n=$(grep -c 'result="skipped"' "$f" || true); skipped=$((skipped + n))
    n=$(sed -n 's/^<testsuites tests="[0-9]*" failures="\([0-9]*\)".*/\1/p' "$f"); failed=$((failed + ${n:-0}))
  done
  shopt -u nullglob
  echo "== $2: $run test cases run"
  echo "$((run - failed - skipped)) passed, $failed failed, $skipped skipped"
  if [ "$skipped" -gt 0 ]; then
    echo "skipped:"
    skipped_cases "${reports[@]}"
  fi
}

# Prints "  Suite.Case: reason" for every skipped case of the GoogleTest XML reports given.
# A case's <testcase> tag is on one line, and so is its <skipped message="file:line&#x0A;
# reason"> tag (line breaks inside attributes are written as references).
skipped_cases() {
  awk '
    function attr(s, a,   i) {
      i = index(s, " " a "=\"")
      if (!i) return ""
      s = substr(s, i + length(a) + 3)
      return substr(s, 1, index(s, "\"") - 1)
    }
    function text(s) {
      gsub(/&#x0A;/, "\n", s)
      sub(/^[^\n]*:[0-9]+\n/, "", s)  # the place of GTEST_SKIP
      gsub(/\n/, " ", s)
      gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
      gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&amp;/, "\\&", s)
      return s
    }
    function flush() { if (pending != "") print "  " pending; pending = "" }
    /<testcase / {
      flush()
      if ($0 ~ /result="skipped"/) pending = attr($0, "classname") "." attr($0, "name")
      next
    }
    pending != "" && /<skipped / {
      reason = text(attr($0, "message"))
      print "  " pending (reason == "" ? "" : ": " reason)
      pending = ""
    }
    END { flush() }
  ' "$@" | LC_ALL=C sort
}

summary "$1" "$2"
