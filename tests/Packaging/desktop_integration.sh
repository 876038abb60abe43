#!/usr/bin/env bash
# Installs the build into a scratch root under the prefix /usr, as the package does, and checks
# what desktops and package tools read: the menu entry passes desktop-file-validate and starts
# the installed program, the AppStream metainfo passes appstreamcli and names this version as
# its newest release, the manual page is free of groff warnings, and the icons and the game's
# data are where the entry and the program look for them.
# Exits 77 (skipped) when a validator is missing.
# Usage: desktop_integration.sh <build folder> <project version> <work folder>
set -euo pipefail
build=$1
version=$2
work=$3
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" > /dev/null || { echo "$tool missing: skipped"; exit 77; }
done

root="$work/root"
rm -rf "$work" && mkdir -p "$work"
DESTDIR="$root" cmake --install "$build" --prefix /usr > "$work/install.log"
usr="$root/usr"
id=org.pairwick.Pairwick
fail() { echo "FAIL: $*"; exit 1; }

desktop="$usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = /usr/games/pairwick ] || fail "Exec=$exec_line"
[ -x "$root$exec_line" ] || fail "no program at $exec_line"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 32 48 64 128 256; do
  [ -f "$usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "no $size px icon $icon"
done
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
for file in Pairwick.qvt cur.ani; do
  [ -f "$usr/share/games/pairwick/$file" ] || fail "no $file in the data folder"
done

metainfo="$usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is $newest, the project is $version"

page="$usr/share/man/man6/pairwick.6.gz"
[ -f "$page" ] || fail "no manual page"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" > "$work/page.txt" 2> "$work/page.warnings" || fail "man"
[ ! -s "$work/page.warnings" ] || fail "man warnings: $(cat "$work/page.warnings")"
grep -q "Pairwick $version" "$work/page.txt" || fail "the manual page does not give version $version"
grep -q "/usr/share/games/pairwick/Pairwick.qvt" "$work/page.txt" || fail "the manual page names another data folder"
echo "ok"
