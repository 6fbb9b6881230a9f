#!/usr/bin/env bash
# Smoke test of the demo in a real X11 window: runs it under Xvfb, takes a screenshot of the
# screen and checks that the scene is there (the background's sun and the pause button).
# Exit 77 (skipped) when xvfb-run or ImageMagick is missing.
set -euo pipefail
demo=${1:?usage: xvfb_smoke.sh path/to/kelimage-demo}
for tool in xvfb-run import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "xvfb_smoke: $tool is missing, skipped"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Inside the X server: the demo runs while screenshots are taken until the scene shows (a busy
# machine may take a while to map and paint the window) or 60 s pass; the demo is then ended.
cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
demo=$1 work=$2
unset SDL_VIDEODRIVER
"$demo" --size 640x400 --seconds 90 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# Share of the screen in a colour, within a small tolerance of it.
share() {
  convert "$work/screen.png" -fuzz 3% -fill black +opaque "$1" -fill white -opaque "$1" -colorspace gray \
    -format '%[fx:mean]' info:
}
for attempt in $(seq 1 120); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { echo "xvfb_smoke: the demo ended early"; exit 1; }
  import -window root "$work/screen.png" 2>/dev/null || continue
  sun=$(share 'rgb(255,219,115)')
  button=$(share 'rgb(51,92,191)')
  if awk -v s="$sun" -v b="$button" 'BEGIN { exit !(s > 0.002 && b > 0.002) }'; then
    echo "xvfb_smoke: sun covers $sun of the screen, pause button $button (after $attempt looks)"
    exit 0
  fi
done
echo "xvfb_smoke: no scene on the screen after 60 s (sun $sun, pause button $button)"
exit 1
INSIDE
chmod +x "$work/inside.sh"
status=0
xvfb-run -a -s "-screen 0 800x600x24" "$work/inside.sh" "$demo" "$work" || status=$?
cp "$work/screen.png" "${KELIMAGE_SMOKE_SHOT:-/dev/null}" 2>/dev/null || true
exit "$status"
