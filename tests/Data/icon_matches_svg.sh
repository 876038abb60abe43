#!/bin/sh
# The scalable icon and the pictures at fixed sizes are one drawing: the SVG rendered by librsvg
# (what desktops use) at each size differs from the generator's PNG by at most 2% on average.
# Exits 77 (skipped) when rsvg-convert or ImageMagick's compare is missing.
set -eu
out=$1
if ! command -v rsvg-convert >/dev/null || ! command -v compare >/dev/null; then
    echo "rsvg-convert (librsvg2-bin) or compare (imagemagick) missing: skipped"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$out/icon.svg" -o "$tmp/svg$size.png"
    # compare prints "absolute (normalised)" and exits 1 when the pictures differ at all.
    error=$(compare -metric MAE "$out/icon$size.png" "$tmp/svg$size.png" null: 2>&1 || true)
    share=$(echo "$error" | sed -n 's/.*(\(.*\)).*/\1/p')
    echo "$size px: mean difference $share"
    awk -v e="$share" 'BEGIN { exit !(e != "" && e < 0.02) }' || { echo "icon$size.png is not the SVG's drawing"; exit 1; }
done
echo "ok"
