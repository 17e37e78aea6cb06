#!/bin/bash
# Draws the main window's three pictures with ImageMagick and writes them to
# assets/ as 8-bit RGB PNG files (tools/write-png.py lays the files out):
#   Image1.png  770 x 205  banner: KESTRANE over a star field streaked from the centre
#   Image2.png  864 x 102  coin-slot strip: two lit coin-door inserts
#   Image3.png  766 x 281  control-panel drawing; its buttons lie under the
#                          key labels of the Controls page
# Change the drawing here and run it again: bash tools/make-pictures.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# finish NAME WIDTH HEIGHT PIXELS_PER_METRE IDAT_CHUNKS: drawn.png -> assets/NAME.png
finish() {
  convert drawn.png -alpha off -depth 8 "rgb:$1.rgb"
  python3 "$root/tools/write-png.py" "$1.rgb" "$2" "$3" "$4" "$5" "$root/assets/$1.png"
}

# --- Image1: the banner --------------------------------------------------
W=770 H=205
# Small stars and a few bigger ones, streaked outwards: in polar form the
# radius runs down the image, so a vertical motion blur streaks each star
# along its ray from the centre.
convert -size ${W}x${H} xc:black -seed 7 +noise Random -channel G -separate +channel -threshold 99.75% small.png
convert -size ${W}x${H} xc:black -seed 23 +noise Random -channel G -separate +channel -threshold 99.93% \
  -morphology Dilate Disk:1 big.png
convert small.png big.png -compose Lighten -composite stars.png
convert stars.png -virtual-pixel Black +distort DePolar 400 +repage -motion-blur 0x18+90 \
  -set option:distort:viewport ${W}x${H}-385-102 +distort Polar 400 +repage -auto-level -level 0,60% streaks.png
convert streaks.png stars.png -compose Lighten -composite \
  \( -size ${W}x${H} radial-gradient:gray25-white \) -compose Multiply -composite \
  \( +clone -fill '#9fc8ff' -colorize 100 \) +swap -compose Multiply -composite field.png

# The title: red faces over a yellow edge stepped out towards the lower right.
convert -size ${W}x${H} xc:none -font DejaVu-Sans-Condensed-Bold -pointsize 118 -kerning 4 -fill white \
  -gravity center -annotate +0-14 KESTRANE letters.png
edge=()
for step in 10 9 8 7 6 5 4 3 2 1; do
  edge+=(\( letters.png -fill "rgb(255,$((150 + (10 - step) * 10)),0)" -colorize 100 -geometry "+$step+$step" \)
         -compose Over -composite)
done
convert -size ${W}x${H} xc:none "${edge[@]}" edge.png
convert -size ${W}x${H} xc:black \( -size ${W}x90 gradient:'#ff5038-#a00000' \) -geometry +0+41 -composite \
  letters.png -compose CopyOpacity -composite faces.png
convert letters.png \( letters.png -geometry +1+1 \) -compose DstOut -composite -fill '#ffc0a8' -colorize 100 shine.png
convert letters.png -channel A -morphology EdgeIn Diamond:1 +channel -fill '#4a0000' -colorize 100 outline.png
convert field.png \
  \( edge.png -channel A -morphology Dilate Disk:2 +channel -fill black -colorize 100 \) -compose Over -composite \
  edge.png -composite faces.png -composite shine.png -composite outline.png -composite \
  -font DejaVu-Sans -pointsize 11 -fill white -gravity SouthEast \
  -annotate +10+7 'Programming, graphics and sound by the Kestrane team' drawn.png
finish Image1 $W $H 2823 3

# --- Image2: the coin-slot strip -----------------------------------------
# One coin-door insert, 130 x 102: a chrome bezel, the lit price window, the
# coin slot and the push-to-reject plate.
W=130 H=102
mask() { convert -size ${W}x${H} xc:black -fill white -draw "$1" -alpha off "$2"; }
paint() { convert -size ${W}x${H} "$1" "$2" -alpha off -compose CopyOpacity -composite "$3"; }
ring() { echo "( $1 -morphology $2 Diamond:1 -alpha shape -fill $3 -colorize 100 )"; }
mask "roundrectangle 3,3 126,98 10,10" bezel_mask.png
mask "roundrectangle 13,9 116,51 5,5" window_mask.png
mask "roundrectangle 18,57 58,93 3,3" slot_mask.png
mask "rectangle 36,61 41,89" slit_mask.png
mask "roundrectangle 68,57 112,93 3,3" reject_mask.png
mask "circle 90,75 90,82" button_mask.png
paint gradient:'#f0f0f0-#3c3c3c' bezel_mask.png bezel.png
convert -size ${W}x${H} xc:'#ff2a00' \( -size 104x44 radial-gradient:'#fff4b0-#ff3a00' \) -geometry +13+8 -composite lamp.png
paint lamp.png window_mask.png window.png
paint gradient:'#cfcfcf-#7a7a7a' slot_mask.png slot.png
paint gradient:'#1a1a1a-#000000' slit_mask.png slit.png
paint gradient:'#e6e6e6-#8a8a8a' reject_mask.png reject.png
paint radial-gradient:'#ffffff-#707070' button_mask.png button.png
convert window.png -background none -channel RGBA -blur 0x6 glow.png
convert window.png -background none -channel RGBA -blur 0x16 haze.png
# shellcheck disable=SC2046 # ring's words are meant to split
convert -size ${W}x${H} xc:black haze.png -composite bezel.png -composite \
  $(ring bezel_mask.png EdgeIn '#202020') -composite \
  glow.png -composite window.png -composite $(ring window_mask.png EdgeOut '#404040') -composite \
  -font DejaVu-Sans-Bold -gravity North -pointsize 26 -fill '#5a0000' -annotate +0+10 '25¢' \
  -pointsize 8 -fill '#6a1000' -annotate +0+39 '1 COIN  1 CREDIT' \
  slot.png -gravity NorthWest -composite slit.png -composite $(ring slit_mask.png EdgeOut '#9a9a9a') -composite \
  reject.png -composite $(ring reject_mask.png EdgeIn '#4a4a4a') -composite \
  button.png -composite $(ring button_mask.png EdgeOut '#505050') -composite \
  -gravity North -pointsize 7 -fill '#202020' -annotate +25+59 'PUSH' -annotate +25+85 'REJECT' insert.png
# Two inserts at a third and two thirds of the strip; the middle stays free
# for the Add Credits button the window puts there.
convert -size 864x102 xc:black insert.png -geometry +223+0 -composite insert.png -geometry +511+0 -composite drawn.png
finish Image2 864 102 2829 1

# --- Image3: the control panel -------------------------------------------
# Drawn at 766 x 281 and shown at 864 x 312, so a button the window places at
# (x, y) is drawn here at (x * 765 / 864, y * 280 / 312).
mvg=$(cat <<'MVG'
viewbox 0 0 766 281
stroke white
stroke-linejoin round
fill black
stroke-width 3
roundrectangle 3,3 762,277 14,14
stroke-width 2
fill '#d81e1e'
roundrectangle 96,8 163,196 10,10
fill '#f2c500'
roundrectangle 272,32 458,126 10,10
fill '#1aa64a'
polygon 544,42 666,42 666,136 568,136 568,214 484,214 484,112 544,112
fill '#1f5fd6'
roundrectangle 322,188 446,272 10,10
fill none
stroke-width 3
circle 129.7,18.4 129.7,42.4
circle 129.7,161.1 129.7,185.1
stroke-width 2
fill black
circle 129.7,89.7 129.7,100.7
fill '#ff5050'
circle 129.7,89.7 129.7,106.7
stroke none
fill white
polygon 129.7,50 121.7,62 137.7,62
polygon 129.7,130 121.7,118 137.7,118
polygon 84,14 78,24 90,24
polygon 84,172 78,162 90,162
stroke black
stroke-width 2
circle 195.2,139.6 195.2,163.6
circle 322.7,76.7 322.7,100.7
circle 405.0,76.7 405.0,100.7
circle 384.3,224.8 384.3,248.8
circle 529.9,144.0 529.9,168.0
circle 578.2,101.0 578.2,125.0
circle 633.5,101.0 633.5,125.0
circle 709.2,166.5 709.2,190.5
stroke none
font DejaVu-Sans-Bold
font-size 11
text-anchor middle
text 197,180 'REVERSE'
text 709.2,207 'PAUSE'
text 384.3,265 'HYPERSPACE'
text 529.9,182 'SMART'
text 529.9,196 'BOMB'
text 578.2,70 'THRUST'
text 633.5,70 'FIRE'
text 62,23 'UP'
text 58,171 'DOWN'
fill black
text 365,47 'START'
text 322.7,117 '1 PLAYER'
text 405.0,117 '2 PLAYER'
fill none
stroke white
stroke-width 1.5
font-size 34
text-anchor start
text 26,258 'KESTRANE'
MVG
)
convert -size 766x281 xc:black -draw "$mvg" drawn.png
finish Image3 766 281 2799 4
