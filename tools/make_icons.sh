#!/usr/bin/env bash
# Renders the programs' icons (packaging/linux/*.svg) as the PNG sizes desktops and
# docks look for, into packaging/linux/icons/SIZE/NAME.png. Run it after changing an
# SVG; the PNGs are kept in the repository, so the build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../packaging/linux"
command -v gdk-pixbuf-thumbnailer >/dev/null || { echo "needs gdk-pixbuf-thumbnailer (libgdk-pixbuf2.0-bin, librsvg2-common)" >&2; exit 1; }
for size in 16 24 32 48 64 128 256; do
    mkdir -p "icons/$size"
    for name in ostilset klavin; do
        gdk-pixbuf-thumbnailer -s "$size" "$name.svg" "icons/$size/$name.png"
    done
done
