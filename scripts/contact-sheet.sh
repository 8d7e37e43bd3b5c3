#!/usr/bin/env bash
# Pictures of every screen of the game on every window shape it must hold (portrait phones from
# 16:9 to 20:9, a 3:4 tablet, landscape desktop windows), assembled into one contact sheet: a row
# per screen, a column per shape.
#
#   scripts/contact-sheet.sh [OUT_DIR]        (default build/contact-sheet)
#
# Writes OUT_DIR/shots/<screen>-<width>x<height>.png and OUT_DIR/contact-sheet.png. Needs the
# screenshot tool (built here when missing) and ImageMagick's montage (apt-get install imagemagick).
# Each picture is taken on its own virtual display at noon on 10 March 2027; SHEET_JOBS (default 2)
# pictures are taken at a time.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/contact-sheet}
tool=$root/build/tools/screenshot/tovrelune_screenshot
jobs=${SHEET_JOBS:-2}

if ! command -v montage >/dev/null 2>&1; then
    echo "contact-sheet: ImageMagick's montage is missing (apt-get install imagemagick)" >&2
    exit 2
fi
if [ ! -x "$tool" ]; then
    [ -f "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" --target tovrelune_screenshot -j "$jobs" >/dev/null
fi

# Every screen the tool knows, in the order a new player meets them; "play" with a hatched baby so
# that the HUD shows its gauges and buttons.
screens=(title eggs nest play shop bag recap)
shapes=(540x960 1080x2400 720x1280 360x640 768x1024 960x540 1280x720)

# Always a private virtual display of the window's size: a real one may be smaller than the tallest shape.
unset DISPLAY
mkdir -p "$out/shots"
shot() {
    local screen=$1 shape=$2
    local extra=()
    [ "$screen" = play ] && extra=(--stage Baby)
    if ! "$tool" --out "$out/shots" --utc 2027-03-10T12:00Z --size "$shape" --screen "$screen" \
        --name "$screen-$shape" --frames 40 "${extra[@]}" >"$out/shots/$screen-$shape.log" 2>&1; then
        echo "contact-sheet: $screen at $shape failed (see $out/shots/$screen-$shape.log)" >&2
        return 1
    fi
}
export -f shot
export out tool

for screen in "${screens[@]}"; do
    for shape in "${shapes[@]}"; do
        printf '%s %s\n' "$screen" "$shape"
    done
done | xargs -P "$jobs" -n 2 bash -c 'shot "$0" "$1"'

tiles=()
for screen in "${screens[@]}"; do
    for shape in "${shapes[@]}"; do
        tiles+=("$out/shots/$screen-$shape.png")
    done
done
montage -label '%t' -font DejaVu-Sans -pointsize 14 "${tiles[@]}" -tile "${#shapes[@]}x" -geometry 300x300+6+6 \
    -background '#2b2d36' -fill '#e8e8f0' -title "Tovrelune — every screen on every shape" "$out/contact-sheet.png"
echo "$out/contact-sheet.png"
