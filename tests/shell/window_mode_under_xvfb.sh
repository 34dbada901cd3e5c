#!/usr/bin/env bash
# Runs the README's line that takes the window-mode picture, as written, in the environment of the
# test command (QT_QPA_PLATFORM=offscreen): on the virtual X display the window opens, the script
# drives the "Curved Text" dialog and takes its screenshot of the whole screen with the dialog
# open. Exit 77 (skipped) without Xvfb.
#   window_mode_under_xvfb.sh KURVEL_HOST README
set -euo pipefail
command -v xvfb-run >/dev/null || exit 77
host=$1
readme=$2
line=$(grep -m1 -E 'xvfb-run .*--window --script examples/window-mode\.kvs$' "$readme") ||
  { echo "the README has no line that runs examples/window-mode.kvs under xvfb-run"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The line's paths in a copy, whose docs/ then gets the picture instead of the repository's.
mkdir -p "$work/build/bin" "$work/docs" "$work/examples"
ln -s "$host" "$work/build/bin/kurvel-host"
cp "$(dirname "$readme")/examples/window-mode.kvs" "$work/examples/"
export QT_QPA_PLATFORM=offscreen
(cd "$work" && eval "$line")
# A picture of the screen the line asks Xvfb for, not of an offscreen one.
screen=$(sed -E 's/.*-screen [0-9]+ ([0-9]+x[0-9]+)x.*/\1/' <<<"$line")
read -r -a b < <(od -An -tu1 -j16 -N8 "$work/docs/window-mode.png")
size=$((b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]))x$((b[4] << 24 | b[5] << 16 | b[6] << 8 | b[7]))
[ "$size" = "$screen" ] || { echo "the picture is ${size}, not of the ${screen} screen"; exit 1; }
