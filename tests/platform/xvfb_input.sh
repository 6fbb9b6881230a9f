#!/usr/bin/env bash
# Runs a suite's real-input and scaled-window tests (XvfbInput.*, XvfbScale.*) in real X11 windows under Xvfb,
# where xdotool synthesises the keys and the pointer and ImageMagick's import reads the screen:
# the platform suite, and the window-class suite of either build (the Windows one under the
# runner given after it, Wine). Exit 77 (skipped) without xvfb-run, xdotool or import.
set -euo pipefail
suite=${1:?usage: xvfb_input.sh path/to/suite [runner...]}
shift
for tool in xvfb-run xdotool import; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "xvfb_input: $tool is missing, skipped"
    exit 77
  fi
done
# Keyboard auto-repeat would add presses while a key is held by a busy machine; xdotool's
# presses are short, but the server's repeat is turned off all the same.
run_suite() {
  xvfb-run -a -s "-screen 0 800x600x24 -ardelay 10000" \
    env SDL_VIDEODRIVER=x11 KELIMAGE_XVFB_INPUT=1 "$@" "$suite" --gtest_filter='XvfbInput.*:XvfbScale.*'
}
case "${1:-}" in
  *wine*)
    # Wine's desktop, and with it the monitor's size, belongs to the display the prefix's server
    # first met; a server left by another test would put this test's fullscreen on that test's
    # screen. So this test runs alone (RUN_SERIAL) on a server of its own, ended afterwards
    # (its desktop dies with this Xvfb).
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    status=0
    run_suite "$@" || status=$?
    wineserver -k 2>/dev/null || true
    exit "$status"
    ;;
esac
run_suite "$@"
