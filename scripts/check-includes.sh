#!/usr/bin/env bash
# Checks the include direction of src/ and tests/: a module includes only modules below its
# level, and a widget-free target includes neither a widget header nor a module that may use
# widgets. Also refuses two headers of one file name (an include that names one could mean the
# other). Lists every offending line and fails when there is one. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per module, that is per CMake target (a folder under src/, and its tests under
# tests/): folder, level, widget-free. A "*" stands for one folder name. The longest matching
# folder decides, so a folder that is no target of its own (grid/paint) belongs to the module
# above it; a file under no row is not checked. A module includes only modules of a lower
# level: two modules of one level know nothing of each other, and an include of one at the own
# level or above is either a CMake cycle (grid/io/office links grid/io) or a dependency that
# the target's CMake list does not name. Besides the levels: no family of editors/* includes
# another, and no project include climbs with "../".
modules='
common                 0  yes
platform               1  no
markup                 1  yes
controls/core          2  yes
tree/core              2  yes
ruleedit/core          2  yes
controls               3  no
grid/core              3  yes
config/core            3  yes
editors/*/core         3  yes
grid/io                4  yes
grid/pictures          4  yes
grid/print             4  yes
editors/metering/scan  4  no
grid/io/office         5  yes
grid                   6  no
tree                   6  no
grid/dropdown          7  no
ruleedit               7  no
config                 8  no
editors/*              8  no
shell                  9  no
'

# Includes allowed against the levels: including module, included module (folders as in the
# table above), and why. Empty now; a pair goes here only with its reason.
allowed='
'

# The Widgets module's headers, from the installed Qt when it is found.
widget_headers="QWidget QApplication QDialog QMainWindow QAbstractButton QPushButton QLabel"
for d in /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do
  if [ -d "$d" ]; then
    widget_headers="$(cd "$d" && ls | grep -v '\.h$' | tr '\n' ' ')"
    break
  fi
done

# The listing runs on its own first, so that a failure stops the check instead of passing it on
# zero files.
listed="$(bash scripts/list-sources.sh src tests)"
if [ -z "$listed" ]; then
  echo "check-includes: no C++ file found under src/ or tests/ of $PWD" >&2
  exit 2
fi

# Two headers of one file name: the file names alone are compared, whatever their folders.
shared_names="$(printf '%s\n' "$listed" | grep '\.h$' | sed 's|.*/||' | sort | uniq -d)"
name_faults=0
for name in $shared_names; do
  echo "two headers named $name: $(printf '%s\n' "$listed" | awk -F/ -v n="$name" '$NF == n' |
    tr '\n' ' ')" >&2
  name_faults=$((name_faults + 1))
done

status=0
printf '%s\n' "$listed" |
  xargs awk -v modules="$modules" -v allowed="$allowed" -v widgets="$widget_headers" '
    BEGIN {
      n = split(modules, rows, "\n")
      for (i = 1; i <= n; ++i) {
        if (split(rows[i], c, " ") < 3) continue
        ++count
        path[count] = c[1]; level[count] = c[2]; free[count] = c[3]
        row_of[c[1]] = count
        re = c[1]; gsub(/\*/, "[^/]+", re)
        pattern[count] = "^" re "/"
        depth[count] = gsub(/\//, "/", c[1])
      }
      n = split(allowed, rows, "\n")
      for (i = 1; i <= n; ++i) {
        k = split(rows[i], c, " ")
        if (k == 0) continue
        if (k < 3 || !(c[1] in row_of) || !(c[2] in row_of)) {
          print "check-includes: an allowed pair names two modules of the table and a reason: " rows[i] > "/dev/stderr"
          ++faults
          continue
        }
        allow[c[1] " " c[2]] = 1
      }
      split(widgets, w, " ")
      for (i in w) widget[w[i]] = 1
    }
    # Row of the module that holds the path (relative to src/ or tests/), or 0.
    function module_of(p,   i, best) {
      best = 0
      for (i = 1; i <= count; ++i)
        if (p ~ pattern[i] && (best == 0 || depth[i] > depth[best])) best = i
      return best
    }
    function report(msg) { print FILENAME ":" FNR ": " msg > "/dev/stderr"; ++faults }
    FNR == 1 { rel = FILENAME; sub(/^[^\/]+\//, "", rel); own = module_of(rel) }
    own && /^[ \t]*#[ \t]*include[ \t]*</ {
      inc = $0; sub(/^[^<]*</, "", inc); sub(/>.*/, "", inc)
      base = inc; sub(/.*\//, "", base)
      if (free[own] == "yes" && (inc ~ /^QtWidgets(\/|$)/ || base in widget))
        report("widget-free " path[own] " includes the widget header <" inc ">")
      next
    }
    # The family of an editors/* path (its second folder), else "".
    function family(p,   parts) {
      if (p !~ /^editors\/[^\/]+\//) return ""
      split(p, parts, "/")
      return parts[2]
    }
    /^[ \t]*#[ \t]*include[ \t]*"(\.\.\/|[^"]*\/\.\.\/)/ {
      report("relative project include: " $0 " (name it from src/ or tests/)")
      next
    }
    # The private part of a control (a "_p.h" header) is for its own sources and tests only: the
    # windows that use the control must not recompile when a private field changes.
    /^[ \t]*#[ \t]*include[ \t]*"[^"]*_p\.h"/ {
      inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      split(inc, top_inc, "/"); split(rel, top_rel, "/")
      if (top_inc[1] != top_rel[1])
        report("private header of " top_inc[1] " included from outside it: \"" inc "\"")
    }
    own && /^[ \t]*#[ \t]*include[ \t]*"/ {
      inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      other = module_of(inc)
      if (!other) next
      if (family(rel) != "" && family(inc) != "" && family(rel) != family(inc))
        report("editors family " family(rel) " includes family " family(inc) ": \"" inc "\"")
      else if (other == own)
        next
      else if (level[other] >= level[own] && !((path[own] " " path[other]) in allow))
        report(path[own] " (level " level[own] ") includes " path[other] " (level " level[other] "), not below it: \"" inc "\"")
      else if (free[own] == "yes" && free[other] != "yes")
        report("widget-free " path[own] " includes " path[other] ", which may use widgets: \"" inc "\"")
    }
    END {
      if (faults) {
        print "check-includes: " faults " includes against the module order (see the table in scripts/check-includes.sh)" > "/dev/stderr"
        exit 1
      }
    }' || status=$?
if [ "$status" -ne 0 ] || [ "$name_faults" -ne 0 ]; then
  [ "$name_faults" -eq 0 ] || echo "check-includes: $name_faults header names used twice" >&2
  exit 1
fi
echo "check-includes: $(printf '%s\n' "$listed" | wc -l) files, include direction kept"
