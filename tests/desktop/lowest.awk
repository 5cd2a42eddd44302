# Reads a plain PGM (P2) and prints the middle "x y" of the lowest thing on the
# background (the top left pixel's grey): from the bottom up, the rows that
# differ from it until the first that does not.
BEGIN { RS = "[ \t\n]+"; n = -4 }
n < 0 { if (n == -3) w = $0; if (n == -2) h = $0; n++; next }
{ px[n++] = $0 }
END {
  bg = px[0]
  for (y = h - 1; y >= 0; y--) {
    row = 0
    for (x = 0; x < w; x++)
      if (px[y * w + x] != bg) {
        row = 1
        if (!found || x < left) left = x
        if (!found || x > right) right = x
        found = 1
      }
    if (row) { if (bottom == "") bottom = y; top = y }
    else if (found) break
  }
  if (!found) exit 1
  print int((left + right) / 2), int((top + bottom) / 2)
}
