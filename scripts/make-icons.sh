#!/usr/bin/env bash
# Makes the program's icons from its own picture. The picture comes from the
# real viewer in a private X server (build/tests/handview-pictures, which
# scripts/test.sh builds); ImageMagick's convert then crops it to the hand,
# sets it on a rounded tile of the viewer's black, and scales it to each size;
# icotool (icoutils) puts the 16, 32, 48 and 256 pixel ones in the Windows icon;
# the 192 and 512 pixel ones are the web page's.
#   scripts/make-icons.sh            take the picture anew, then make the icons
#   scripts/make-icons.sh --reuse    make the icons from the committed picture
set -euo pipefail
cd "$(dirname "$0")/.."
source=data/icons/handview-source.png
if [ "${1:-}" != --reuse ]; then
    build/tests/handview-pictures --icon "$source"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The hand from its fingertips down to the top of the pedestal.
convert "$source" -trim +repage -gravity north -crop 100%x80%+0+0 +repage "$work/hand.png"
convert "$work/hand.png" -resize 212x212 -background black -gravity center -extent 256x256 -alpha set \
    \( -size 256x256 xc:none -fill white -draw "roundrectangle 8,8,247,247,36,36" \) \
    -compose DstIn -composite "$work/tile.png"
for size in 48 64 128 256; do
    mkdir -p "data/icons/$size"
    convert "$work/tile.png" -resize "${size}x${size}" -strip "PNG32:data/icons/$size/handview.png"
    echo "wrote data/icons/$size/handview.png"
done
# The page's icons, for its manifest (192 and 512 pixels), from a tile made
# at 512 in the same proportions.
convert "$work/hand.png" -resize 424x424 -background black -gravity center -extent 512x512 -alpha set \
    \( -size 512x512 xc:none -fill white -draw "roundrectangle 16,16,495,495,72,72" \) \
    -compose DstIn -composite "$work/tile-512.png"
for size in 192 512; do
    mkdir -p "data/icons/$size"
    convert "$work/tile-512.png" -resize "${size}x${size}" -strip "PNG32:data/icons/$size/handview.png"
    echo "wrote data/icons/$size/handview.png"
done
mkdir -p packaging/windows
for size in 16 32; do
    convert "$work/tile.png" -resize "${size}x${size}" -strip "PNG32:$work/$size.png"
done
icotool --create --output=packaging/windows/handview.ico "$work/16.png" "$work/32.png" data/icons/48/handview.png \
    --raw=data/icons/256/handview.png
echo "wrote packaging/windows/handview.ico"
