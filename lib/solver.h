// Three linear equations in up to three unknowns, solved by elimination with
// row pivoting on the first two columns and back substitution.
#pragma once

struct AgSOLVER {
  // Row r holds three coefficients and the right-hand side. Rows never move:
  // pivoting swaps the entries of `order`, and position i means row order[i].
  double a[3][4] = {};
  int order[3] = {0, 1, 2};
  double x[3] = {};

  // The entry at position i, column c.
  double& At(int i, int c) { return a[order[i]][c]; }

  // Eliminates below the diagonal and returns the rank code: 3, 2 or 1 for a
  // solvable system with that many determined unknowns, 0 for none (no
  // solution, or every row zero).
  int Eliminate();
  // Solves for the first k unknowns; the others stay 0.
  void BackSubstitute(int k);
  void SwapRows(int i, int j);
  // All coefficients 0; the row order stays.
  void Clear();
};
