#!/usr/bin/env bash
# Runs the window-mode example on a virtual X display: the window opens, the script drives the
# "Curved Text" dialog and takes its screenshot with the dialog open. Exit 77 (skipped) without Xvfb.
#   window_mode_under_xvfb.sh KURVEL_HOST SCRIPT
set -euo pipefail
command -v xvfb-run >/dev/null || exit 77
host=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the script, whose screenshot then lands in the copy's ../docs, not in the repository.
mkdir -p "$work/docs" "$work/examples"
cp "$script" "$work/examples/"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1530x720x24" \
  "$host" --window --script "$work/examples/$(basename "$script")"
test -s "$work/docs/window-mode.png"
