#!/bin/sh
# Renders the 48 and 256 pixel icons from tavorin.svg (rsvg-convert, Debian
# package librsvg2-bin). Run after changing the drawing; the PNGs are kept
# in the repository so that a build does not need the renderer.
set -eu
cd "$(dirname "$0")"
for taille in 48 256; do
    rsvg-convert -w "$taille" -h "$taille" -o "$taille/tavorin.png" tavorin.svg
done
