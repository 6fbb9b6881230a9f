#!/usr/bin/env bash
# kelimage-classic in a real X11 window under Xvfb, steered by xdotool: a key press and a click
# on its button must reach the message map's handlers (the program exits 0 once both did).
# Exit 77 (skipped) without xvfb-run or xdotool.
set -euo pipefail
program=${1:?usage: xvfb_input.sh path/to/kelimage-classic}
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "xvfb_input: $tool is missing, skipped"
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  SDL_VIDEODRIVER=x11 "$1" --wait-input &
  app=$!
  window=$(xdotool search --sync --onlyvisible --name "KelImage classic" | head -n 1)
  sleep 0.5
  xdotool windowfocus --sync "$window" || true
  xdotool key --window "$window" Right
  # The button: 96 x 32 at (200, 150) in the client area.
  xdotool mousemove --window "$window" 248 166 sleep 0.2 click 1
  wait "$app"
' xvfb_input "$program"
