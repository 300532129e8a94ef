#!/bin/bash
# Draws Klavin's built-in pictures into data/ with ImageMagick: the intro box's
# keypad (185 x 257) and the About window's logo (150 x 70, the largest logo the
# window takes). Run from the source folder; the pictures are committed.
set -euo pipefail
out=${1:-data}

# The keypad: a steel front with a status light, twelve keys and a bell button.
keys=()
labels=(1 2 3 4 5 6 7 8 9 '*' 0 '#')
for i in "${!labels[@]}"; do
  col=$((i % 3)); row=$((i / 3))
  x=$((38 + col * 40)); y=$((62 + row * 38))
  keys+=(-fill '#f4f4f0' -stroke '#5a5f66' -strokewidth 2 -draw "roundrectangle $x,$y $((x + 30)),$((y + 28)) 6,6")
  keys+=(-fill '#2b2f36' -stroke none -pointsize 17 -draw "text $((x + 10)),$((y + 20)) '${labels[$i]}'")
done
convert -size 185x257 xc:none \
  -fill '#00000030' -stroke none -draw 'roundrectangle 22,10 179,253 18,18' \
  -fill '#9aa3ad' -stroke '#4b525a' -strokewidth 3 -draw 'roundrectangle 16,4 171,247 18,18' \
  -fill '#c3cad2' -stroke none -draw 'roundrectangle 24,12 163,239 12,12' \
  -fill '#1f7a3a' -stroke '#0e3d1c' -strokewidth 2 -draw 'circle 93,34 93,42' \
  -fill '#7fe39a' -stroke none -draw 'circle 90,31 90,34' \
  -font Helvetica-Bold "${keys[@]}" \
  -fill '#e9c46a' -stroke '#7a5c12' -strokewidth 2 -draw 'roundrectangle 58,218 128,234 7,7' \
  -depth 8 "$out/keypad_intro.png"

# The logo: a small keypad beside the program's name.
convert -size 150x70 xc:none \
  -fill '#9aa3ad' -stroke '#4b525a' -strokewidth 2 -draw 'roundrectangle 6,6 46,64 7,7' \
  -fill '#f4f4f0' -stroke none \
  -draw 'rectangle 12,14 20,21' -draw 'rectangle 23,14 31,21' -draw 'rectangle 34,14 42,21' \
  -draw 'rectangle 12,25 20,32' -draw 'rectangle 23,25 31,32' -draw 'rectangle 34,25 42,32' \
  -draw 'rectangle 12,36 20,43' -draw 'rectangle 23,36 31,43' -draw 'rectangle 34,36 42,43' \
  -draw 'rectangle 12,47 20,54' -draw 'rectangle 23,47 31,54' -draw 'rectangle 34,47 42,54' \
  -fill '#1f7a3a' -draw 'circle 26,59 26,61' \
  -font Helvetica-Bold -pointsize 24 -fill '#24476b' -draw "text 54,38 'Klavin'" \
  -font Helvetica -pointsize 11 -fill '#4b525a' -draw "text 56,54 'code keypad'" \
  -depth 8 "$out/keypad_logo.png"
