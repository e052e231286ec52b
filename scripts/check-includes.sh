#!/usr/bin/env bash
# Checks the include direction of src/ and tests/: a module includes only modules at or below
# its level, and a widget-free target includes neither a widget header nor a module that may
# use widgets. Lists every offending line and fails when there is one. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per module: folder under src/ (and tests/), level, widget-free, and (optional, comma
# separated) lower modules it must still not include. A "*" stands for one folder name. The
# longest matching folder decides; a file under no row is not checked. Besides the levels: no
# family of editors/* includes another family, and no project include climbs with "../".
modules='
common          0  yes
platform        1  no
controls        2  no
controls/core   2  yes  platform
grid            3  no
grid/core       2  yes  platform,controls
grid/io         3  yes  platform,controls
grid/print      3  yes  platform
tree            3  no
tree/core       3  yes
ruleedit        4  no
ruleedit/core   4  yes
config          5  no
config/core     5  yes
editors/*       5  no
editors/*/core  5  yes
shell           6  no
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

printf '%s\n' "$listed" |
  xargs awk -v modules="$modules" -v widgets="$widget_headers" '
    BEGIN {
      n = split(modules, rows, "\n")
      for (i = 1; i <= n; ++i) {
        if (split(rows[i], c, " ") < 3) continue
        ++count
        path[count] = c[1]; level[count] = c[2]; free[count] = c[3]
        forbids[count] = "," c[4] ","
        re = c[1]; gsub(/\*/, "[^/]+", re)
        pattern[count] = "^" re "/"
        depth[count] = gsub(/\//, "/", c[1])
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
      if (index(forbids[own], "," path[other] ","))
        report(path[own] " must not include " path[other] ": \"" inc "\"")
      else if (family(rel) != "" && family(inc) != "" && family(rel) != family(inc))
        report("editors family " family(rel) " includes family " family(inc) ": \"" inc "\"")
      else if (level[other] > level[own])
        report(path[own] " (level " level[own] ") includes " path[other] " (level " level[other] "): \"" inc "\"")
      else if (free[own] == "yes" && free[other] != "yes")
        report("widget-free " path[own] " includes " path[other] ", which may use widgets: \"" inc "\"")
    }
    END {
      if (faults) {
        print "check-includes: " faults " includes against the module order (see the table in scripts/check-includes.sh)" > "/dev/stderr"
        exit 1
      }
    }'
echo "check-includes: $(printf '%s\n' "$listed" | wc -l) files, include direction kept"
