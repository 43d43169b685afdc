#!/usr/bin/env bash
# Renders the icon's PNG sizes for the hicolor theme from data/icons/halvorn.svg (needs
# rsvg-convert from librsvg2-bin). The PNGs are committed; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" halvorn.svg -o "hicolor/${size}x${size}/apps/halvorn.png"
done
