#!/usr/bin/env bash
# Smoke test of the demo in a real X11 window: runs it under Xvfb, takes screenshots of the
# screen until the scene is there (the background's sun and the pause button), then closes the
# demo with its Escape key. Polls instead of sleeping a fixed time, so a slow (sanitised, busy)
# start only takes longer. Exit 77 (skipped) when xvfb-run, xdotool or ImageMagick is missing.
set -euo pipefail
demo=${1:?usage: xvfb_smoke.sh path/to/kelimage-demo}
for tool in xvfb-run xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "xvfb_smoke: $tool is missing, skipped"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
demo=$1 shot=$2
unset SDL_VIDEODRIVER
# Share of the screen in a colour, within a small tolerance of it.
share() {
  convert "$shot" -fuzz 3% -fill black +opaque "$1" -fill white -opaque "$1" -colorspace gray \
    -format '%[fx:mean]' info:
}
shown() {
  import -window root "$shot" 2>/dev/null || return 1
  awk -v s="$(share 'rgb(255,219,115)')" -v b="$(share 'rgb(51,92,191)')" 'BEGIN { exit !(s > 0.002 && b > 0.002) }'
}
"$demo" --size 640x400 --seconds 60 &
pid=$!
for _ in $(seq 100); do
  if shown || ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.5
done
# Escape closes the demo, which then ends by itself.
xdotool search --name "KelImage demo" windowfocus --sync key Escape 2>/dev/null || true
wait "$pid"
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 800x600x24" "$work/inside.sh" "$demo" "$work/screen.png"

share() {
  convert "$work/screen.png" -fuzz 3% -fill black +opaque "$1" -fill white -opaque "$1" -colorspace gray \
    -format '%[fx:mean]' info:
}
sun=$(share 'rgb(255,219,115)')
button=$(share 'rgb(51,92,191)')
echo "xvfb_smoke: sun covers $sun of the screen, pause button $button"
cp "$work/screen.png" "${KELIMAGE_SMOKE_SHOT:-/dev/null}" 2>/dev/null || true
awk -v s="$sun" -v b="$button" 'BEGIN { exit !(s > 0.002 && b > 0.002) }'
