#include "lib/solver.h"

#include <cmath>

#include "lib/exception.h"
#include "lib/point.h"

int AgSOLVER::Eliminate() {
  for (int c = 0; c < 2; ++c) {
    int best = c;
    for (int i = c + 1; i < 3; ++i)
      if (std::fabs(At(i, c)) > std::fabs(At(best, c))) best = i;
    SwapRows(c, best);
    double pivot = At(c, c);
    for (int i = c + 1; i < 3; ++i) {
      if (At(i, c) == 0) continue;
      double f = -At(i, c) / pivot;
      At(i, c) = 0;
      for (int j = c + 1; j < 4; ++j) At(i, j) += f * At(c, j);
    }
  }
  // From the bottom: a row with a coefficient left determines the rank; a row
  // without one but with a right-hand side is a contradiction.
  for (int i = 2; i >= 0; --i) {
    if (std::fabs(At(i, i)) > AgEpsilon) return i + 1;
    if (std::fabs(At(i, 3)) > AgEpsilon) return 0;
  }
  return 0;
}

void AgSOLVER::BackSubstitute(int k) {
  CDE_ASSERT(k >= 1 && k <= 3);
  for (int i = k; i < 3; ++i) x[i] = 0;
  for (int i = k - 1; i >= 0; --i) {
    double sum = At(i, 3);
    for (int c = i + 1; c < 3; ++c) sum -= At(i, c) * x[c];
    x[i] = sum / At(i, i);
  }
}

void AgSOLVER::SwapRows(int i, int j) {
  CDE_ASSERT(i >= 0 && i < 3);
  CDE_ASSERT(j >= 0 && j < 3);
  int t = order[i];
  order[i] = order[j];
  order[j] = t;
}

void AgSOLVER::Clear() {
  for (auto& row : a)
    for (double& v : row) v = 0;
}
