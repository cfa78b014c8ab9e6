#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: with the sanitizers, and in a
# plain optimized build (a test must not pass only because of what a sanitizer happens to do).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
base="${TARVEL_TEST_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

run_suite() { # build folder, build type, sanitize
  local build="$1"
  echo "== $2 build (sanitizers $3): $build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="$2" -DTARVEL_SANITIZE="$3"
  cmake --build "$build" --parallel "$jobs"
  (cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 300)
}

run_suite "$base/tests" Debug ON
run_suite "$base/plain" Release OFF
