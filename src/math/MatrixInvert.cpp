#include <cmath>
#include <utility>

#include <nq/math/Matrix.h>

namespace {

// Stand-in for a vanishing pivot, so the elimination below it can go on; the diagonal test that
// follows still rejects the matrix.
constexpr double kTinyPivot = 1e-16;

// Crout LU decomposition with partial pivoting on implicitly scaled rows, in place.
// perm[j] is the row swapped with row j at step j. Returns false when a row is all but zero
// or a diagonal element of U is below NQ_TOLERANCE.
bool decompose(double a[4][4], int perm[4]) {
  double scale[4];
  for (int i = 0; i < 4; ++i) {
    double big = 0.0;
    for (int j = 0; j < 4; ++j) big = std::fmax(big, std::fabs(a[i][j]));
    if (big < NQ_TOLERANCE) return false;
    scale[i] = 1.0 / big;
  }
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < j; ++i) {
      double sum = a[i][j];
      for (int k = 0; k < i; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
    }
    double big = 0.0;
    int pivot = j;
    for (int i = j; i < 4; ++i) {
      double sum = a[i][j];
      for (int k = 0; k < j; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
      const double weight = scale[i] * std::fabs(sum);
      if (weight >= big) {  // ties go to the later row
        big = weight;
        pivot = i;
      }
    }
    if (pivot != j) {
      for (int k = 0; k < 4; ++k) std::swap(a[pivot][k], a[j][k]);
      std::swap(scale[pivot], scale[j]);
    }
    perm[j] = pivot;
    if (std::fabs(a[j][j]) < NQ_TOLERANCE) a[j][j] = kTinyPivot;
    for (int i = j + 1; i < 4; ++i) a[i][j] /= a[j][j];
  }
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(a[i][i]) < NQ_TOLERANCE) return false;
  }
  return true;
}

// Solves L U x = P b in place of b.
void substitute(const double a[4][4], const int perm[4], double b[4]) {
  for (int i = 0; i < 4; ++i) {
    double sum = b[perm[i]];
    b[perm[i]] = b[i];
    for (int k = 0; k < i; ++k) sum -= a[i][k] * b[k];
    b[i] = sum;
  }
  for (int i = 3; i >= 0; --i) {
    double sum = b[i];
    for (int k = i + 1; k < 4; ++k) sum -= a[i][k] * b[k];
    b[i] = sum / a[i][i];
  }
}

}  // namespace

bool nq_Matrix::invert() {
  // Factorise a copy so that a singular matrix is left as the caller had it.
  double lu[4][4];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) lu[i][j] = m[i][j];
  }
  int perm[4];
  if (!decompose(lu, perm)) return false;
  for (int j = 0; j < 4; ++j) {
    double column[4] = {0.0, 0.0, 0.0, 0.0};
    column[j] = 1.0;
    substitute(lu, perm, column);
    for (int i = 0; i < 4; ++i) m[i][j] = column[i];
  }
  return true;
}

bool nq_Matrix::isSingular() const {
  double lu[4][4];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) lu[i][j] = m[i][j];
  }
  int perm[4];
  return !decompose(lu, perm);
}

nq_Matrix invert(const nq_Matrix& M) {
  nq_Matrix r(M);
  r.invert();
  return r;
}
