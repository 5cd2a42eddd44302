# Reads a plain PGM (P2) one pixel wide, down a vertical scroll bar, and prints
# the last row of its thumb and the grey a few rows above it. The groove is the
# commonest grey; the thumb is the run of other greys within the groove, or,
# where there is none, the run that ends where the groove begins (the thumb at
# the top of its track).
BEGIN { RS = "[ \t\n]+"; n = -4 }
n < 0 { if (n == -2) h = $0; n++; next }
{ px[n] = $0; count[$0]++; n++ }
END {
  for (v in count) if (count[v] > most) { most = count[v]; groove = v }
  first = -1
  for (y = 0; y < h; y++) if (px[y] == groove) { if (first < 0) first = y; last = y }
  end = first - 1
  for (y = first; y < last; y++) if (px[y] != groove && px[y + 1] == groove) { end = y; break }
  if (end < 5) exit 1
  print end, px[end - 5]
}
