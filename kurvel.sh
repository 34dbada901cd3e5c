#!/usr/bin/env bash
# One command for everything: installs what is missing, builds, then runs the main job or the tests.
#   ./kurvel.sh main    run the demo script in the stand-in host: transcript and a PNG of the drawing
#   ./kurvel.sh test    run every test
set -euo pipefail
caller=$PWD  # the host runs there, so that the paths given after "main" mean what the user meant
cd "$(dirname "$0")"
bash scripts/setup.sh
build=${KURVEL_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja ${KURVEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
host="$(cd "$build" && pwd)/bin/kurvel-host"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
case "${1:-}" in
  main)  # the host runs a script headless by itself; its window needs a display
    if [ $# -gt 1 ]; then
      (cd "$caller" && "$host" "${@:2}")
    else  # the demo: a curved text laid along an arc through the dialog, and a picture of it
      "$host" --script examples/demo.kvs --png "$build/demo.png" --dump "$build/demo.json"
      echo "picture of the drawing: $build/demo.png (the drawing as JSON: $build/demo.json)"
    fi ;;
  test)
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)" ;;
  *) echo "usage: $0 main|test" >&2; exit 2 ;;
esac
