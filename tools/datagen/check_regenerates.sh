#!/bin/sh
# Regenerates the game data into a temporary folder and compares it with the committed data/ and
# tools/datagen/out/: the generator is deterministic and the committed files are its current output.
# Exits 77 (skipped) when the generator's Debian packages are not installed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
python=/usr/bin/python3
if ! "$python" -c "import PIL" 2>/dev/null || ! command -v oggenc >/dev/null || ! command -v oggdec >/dev/null \
   || [ ! -f /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] \
   || [ ! -f /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf ]; then
    echo "generator packages missing (see tools/datagen/packages.txt): skipped"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$python" "$here/generate.py" --out "$tmp/data" --extra "$tmp/out"
diff -r "$tmp/data" "$repo/data"
diff -r "$tmp/out" "$here/out"
echo "regenerated data is identical to the committed data"
