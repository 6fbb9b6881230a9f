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

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
demo=$1 shot=$2
unset SDL_VIDEODRIVER
"$demo" --size 640x400 --seconds 5 &
pid=$!
sleep 3
status=0
import -window root "$shot" || status=$?
wait "$pid" || status=$?
exit "$status"
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 800x600x24" "$work/inside.sh" "$demo" "$work/screen.png"

# Share of the screen in a colour, within a small tolerance of it.
share() {
  convert "$work/screen.png" -fuzz 3% -fill black +opaque "$1" -fill white -opaque "$1" -colorspace gray \
    -format '%[fx:mean]' info:
}
sun=$(share 'rgb(255,219,115)')
button=$(share 'rgb(51,92,191)')
echo "xvfb_smoke: sun covers $sun of the screen, pause button $button"
cp "$work/screen.png" "${KELIMAGE_SMOKE_SHOT:-/dev/null}" 2>/dev/null || true
awk -v s="$sun" -v b="$button" 'BEGIN { exit !(s > 0.002 && b > 0.002) }'
