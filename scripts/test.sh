#!/usr/bin/env bash
# Checks the layout and the include direction, then builds everything and runs every test,
# headless: once in an optimised build (after clang-tidy over the .cpp files of the change,
# scripts/check-tidy.sh), once in a debug build with the address and
# undefined-behaviour sanitizers. A third build with the thread sanitizer runs only the tree's
# widget-free tests (its node model and the position cache with its background worker) and the
# M-Bus scan engines' tests: the Qt libraries are not instrumented, so tests that drive widgets
# would report races inside Qt's own thread pool. Warnings are errors in all three builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

# Where ccache is installed, the three builds go through it: a run after another on the same
# machine (a developer's second run, or CI after the session that built the same sources) then
# compiles only what changed. Paths are taken relative to the checkout so that another clone
# of the same sources hits the same entries.
cache=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The three builds take about 8 GB (and the compiler cache up to its own limit); a disk that
# fills half-way stops the run with compiler errors that do not say why, so say it first.
free_kb="$(df -Pk . | awk 'NR == 2 { print $4 }')"
if [ "${free_kb:-0}" -lt $((8 * 1024 * 1024)) ]; then
  echo "warning: only $((free_kb / 1024 / 1024)) GB free on the disk of $PWD;" \
       "the builds of this run need about 8 GB" >&2
fi

bash scripts/check-format.sh
bash scripts/check-includes.sh

# Runs the ctest entries of build dir $1 (further arguments go to ctest) and prints the counts;
# the script stops after the counts when an entry failed.
run_ctest() {
  local build="$1" name="$2"; shift 2
  rm -rf "$build/gtest-results"
  local rc=0
  (cd "$build" && ctest --output-on-failure -j "$jobs" "$@") || rc=$?
  bash scripts/gtest-summary.sh "$build" "$name"
  return "$rc"
}

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZFW_BUILD_TESTS=ON \
      -DZFW_WERROR=ON "${cache[@]}" >/dev/null
cmake --build build/test
# clang-tidy over the .cpp files of the change, with this build's compile commands and the moc
# files it generated.
bash scripts/check-tidy.sh build/test
run_ctest build/test "optimised build" --timeout 300

# Leak reports are off: the platform's font and display libraries keep caches until exit.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The modules are shared libraries here: linked statically, every test program carried its own
# instrumented copy of the grid and the editors, and the build outgrew the disk of a CI machine.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZFW_BUILD_TESTS=ON \
      -DZFW_WERROR=ON -DZFW_SANITIZE=ON -DZFW_SHARED_MODULES=ON "${cache[@]}" >/dev/null
cmake --build build/asan
run_ctest build/asan "address sanitizer build" --timeout 600

# The thread sanitizer cannot be combined with the address sanitizer: a build of its own. It
# builds and runs the tree's widget-free tests and the M-Bus scan engines' tests (engine, I/O
# and serial event threads) only; the suppressions cover reports inside the uninstrumented Qt
# libraries only, never our own code. The targets are named outright: choosing them by piping
# the build tool's target list into `grep -q` failed the run under pipefail whenever grep quit
# first and the build tool died of SIGPIPE.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan-qt.supp"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZFW_BUILD_TESTS=ON \
      -DZFW_WERROR=ON -DZFW_SANITIZE_THREAD=ON "${cache[@]}" >/dev/null
cmake --build build/tsan --target test_tree_core test_editors_metering_scan
run_ctest build/tsan "thread sanitizer build" --timeout 600 \
  -R '^(test_tree_core|test_editors_metering_scan)\.'
