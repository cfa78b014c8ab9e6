#!/usr/bin/env bash
# Redraws the README's picture: the main window with the example event open and a class shown,
# drawn offscreen by tools/MainWindowScreenshot, written to docs/main-window.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" --target MainWindowScreenshot --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen "$build/MainWindowScreenshot" "$root/examples/sample-event" "$root/docs/main-window.png" "$@"
