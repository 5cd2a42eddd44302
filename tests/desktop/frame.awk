# Reads a plain PGM (P2) and prints "left top right bottom" of the first black
# frame: the first row with a long black run is its top edge (its right end the
# right edge), the longest black column near the run's left end its left edge.
BEGIN { RS = "[ \t\n]+"; n = -4 }
n < 0 { if (n == -3) w = $0; if (n == -2) h = $0; n++; next }
{ px[n++] = $0 }
END {
  for (y = 0; y < h && !found; y++) {
    run = 0
    for (x = 0; x < w; x++) {
      if (px[y * w + x] == 0) { if (++run >= 200) { found = 1; top = y; right = x; start = x - run + 1 } }
      else if (found) break
      else run = 0
    }
    if (found) while (right + 1 < w && px[y * w + right + 1] == 0) right++
  }
  if (!found) exit 1
  best = 0
  for (x = start; x < start + 30 && x < right; x++) {
    len = 0
    while (top + len < h && px[(top + len) * w + x] == 0) len++
    if (len > best) { best = len; left = x }
  }
  print left, top, right, top + best - 1
}
