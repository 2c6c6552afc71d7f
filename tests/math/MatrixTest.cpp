#include <gtest/gtest.h>

#include <cmath>

#include <nq/math/Matrix.h>
#include "support/ErrorCapture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The parameter is a reference to a whole 4x4 array, so a table of another size does not compile.
// Rows are copied as rows, so the literals below read as the matrix would on paper.
nq_Matrix fromRows(const double (&rows)[4][4]) {
  nq_Matrix M;
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) M[i][j] = rows[i][j];
  }
  return M;
}

// Exact, elementwise (unlike ==, which has a tolerance).
bool exactlyEqual(const nq_OrthoMatrix& A, const nq_OrthoMatrix& B) {
  // Comparing with != on doubles treats 0.0 and -0.0 as the same and a NaN as different from
  // itself, so a matrix holding a NaN does not even equal its own copy.
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) {
      if (A[i][j] != B[i][j]) return false;
    }
  }
  return true;
}

void expectMatrixNear(const nq_OrthoMatrix& A, const nq_OrthoMatrix& B, double eps) {
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) EXPECT_NEAR(A[i][j], B[i][j], eps) << i << "," << j;
  }
}

// A X = I up to rounding, measured against the size of the terms that make each element.
void expectInverse(const nq_Matrix& A, const nq_Matrix& X) {
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) {
      // The allowed error grows with the terms that were summed. If two terms of 1e6 and -1e6
      // cancel, size is 2e6 and the bound 2e-8, while terms near 1 are held to about 1e-14. Where
      // each term is zero the bound is zero too, and the element has to be exact.
      double value = 0.0, size = 0.0;
      for (unsigned int k = 0; k < 4; ++k) {
        value += A[i][k] * X[k][j];
        size += std::fabs(A[i][k] * X[k][j]);
      }
      EXPECT_NEAR(value, i == j ? 1.0 : 0.0, 1e-14 * size) << i << "," << j;
    }
  }
}

// A rigid transform with a non-trivial rotation and translation.
nq_OrthoMatrix rigidSample() {
  // T * E rotates first and shifts afterwards, so column 3 holds exactly (3, -2, 5). With E * T
  // the translation itself would be rotated.
  nq_OrthoMatrix E, T;
  E.setEuler(0.7, -0.3, 1.1);
  T.setTranslation(3, -2, 5);
  return T * E;
}

TEST(OrthoMatrixTest, DefaultIsIdentityAndIndexingReadsRows) {
  nq_OrthoMatrix M;
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) EXPECT_EQ(M[i][j], i == j ? 1.0 : 0.0);
  }
  // The first index is the row: the one element written shows up as y of column 3 and as w of row
  // 1.
  M[1][3] = 7;
  EXPECT_EQ(M.getCol(3).y, 7.0);
  EXPECT_EQ(M.getRow(1).w, 7.0);
  M.setIdentity();
  EXPECT_EQ(M, nq_OrthoMatrix());
}

TEST(OrthoMatrixTest, SetRowAndColumnForms) {
  nq_OrthoMatrix M;
  M.setRow(2, nq_Vector(5, 6, 7));
  EXPECT_EQ(M.getRow(2), nq_HVector(5, 6, 7, 0));  // m[2][3] untouched (0)
  M.setRow(0, nq_HVector(1, 2, 3, 4));
  EXPECT_EQ(M.getRow(0), nq_HVector(1, 2, 3, 4));
  // The three-component form writes rows 0 to 2 of the column; the 0 expected in row 3 is left
  // from the identity. The 2 that setRow put at [0][1] is replaced by 8.
  M.setCol(1, nq_Vector(8, 9, 10));
  EXPECT_EQ(M.getCol(1), nq_HVector(8, 9, 10, 0));
  M.setCol(3, nq_HVector(-1, -2, -3, -4));
  EXPECT_EQ(M.getCol(3), nq_HVector(-1, -2, -3, -4));
  M.set(3, 0, 42);
  EXPECT_EQ(M[3][0], 42.0);
}

TEST(OrthoMatrixTest, BadIndicesReportAndChangeNothing) {
  // The capture has to exist before the first failing call. Each EXPECT_REPORT also takes its
  // record out again, which is why the test can end with capture.empty().
  ErrorCapture capture;
  nq_OrthoMatrix M = rigidSample();
  const nq_OrthoMatrix before = M;
  M.set(4, 0, 1);
  EXPECT_REPORT(capture, "nq_OrthoMatrix", "set", 1, "ID Error");
  M.set(0, 4, 1);
  EXPECT_REPORT(capture, "nq_OrthoMatrix", "set", 1, "ID Error");
  M.set(static_cast<unsigned int>(-1), 0, 1);  // a negative index is out of range
  EXPECT_REPORT(capture, "nq_OrthoMatrix", "set", 1, "ID Error");
  M.setRow(4, nq_Vector(1, 1, 1));
  EXPECT_REPORT(capture, "nq_OrthoMatrix", "setRow", 1, "ID Error");
  // The report code tells the overloads apart: 1 for the nq_Vector form and 2 for the nq_HVector
  // form, here and in setCol.
  M.setRow(4, nq_HVector(1, 1, 1, 1));
  EXPECT_REPORT(capture, "nq_OrthoMatrix", "setRow", 2, "ID Error");
  M.setCol(5, nq_Vector(1, 1, 1));
  EXPECT_REPORT(capture, "nq_OrthoMatrix", "setCol", 1, "ID Error");
  M.setCol(5, nq_HVector(1, 1, 1, 1));
  EXPECT_REPORT(capture, "nq_OrthoMatrix", "setCol", 2, "ID Error");
  EXPECT_TRUE(exactlyEqual(M, before));

  // A getter has to return something for a bad index, and it returns the value of a default
  // nq_HVector, the origin with w = 1.
  const nq_HVector row = M.getRow(4);
  EXPECT_REPORT(capture, "nq_OrthMatrix", "getRow", 1, "ID Error");
  EXPECT_EQ(row, nq_HVector(0, 0, 0, 1));
  EXPECT_EQ(row.w, 1.0);
  const nq_HVector col = M.getCol(4);
  EXPECT_REPORT(capture, "nq_OrthMatrix", "getCol", 1, "ID Error");
  EXPECT_EQ(col, nq_HVector(0, 0, 0, 1));
  M.set(3, 3, 1);
  EXPECT_TRUE(capture.empty());
}

TEST(OrthoMatrixTest, RotationsAreRightHanded) {
  // A right-handed quarter turn passes the axes round in a cycle: about Z it takes +X to +Y, about
  // X it takes +Y to +Z, about Y it takes +Z to +X. A transposed rotation would send each point to
  // the negative axis instead.
  struct Case {
    int axis;
    nq_HVector in, out;
  } cases[] = {
      {NQ_AXIS_Z, {1, 0, 0, 1}, {0, 1, 0, 1}},
      {NQ_AXIS_X, {0, 1, 0, 1}, {0, 0, 1, 1}},
      {NQ_AXIS_Y, {0, 0, 1, 1}, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    nq_OrthoMatrix R;
    R.setRotation(kPi / 2, c.axis);
    // The tolerant == is needed here, since the cosine of the rounded kPi / 2 is about 6e-17 and
    // not zero.
    EXPECT_EQ(R * c.in, c.out) << c.axis;
  }
  nq_OrthoMatrix R;
  // The translation is set first to show that setRotation overwrites the whole matrix. Axis 3
  // names no axis, and the result is then the plain identity.
  R.setTranslation(1, 2, 3);
  R.setRotation(1.0, 3);
  EXPECT_TRUE(exactlyEqual(R, nq_OrthoMatrix()));
  R.setRotation(0.3, NQ_AXIS_Y);
  EXPECT_DOUBLE_EQ(R[0][2], std::sin(0.3));
  EXPECT_DOUBLE_EQ(R[2][0], -std::sin(0.3));
}

TEST(OrthoMatrixTest, TranslationAndEuler) {
  nq_OrthoMatrix T;
  T.setTranslation(nq_Vector(1, 2, 3));
  EXPECT_EQ(T * nq_HVector(1, 1, 1, 1), nq_HVector(2, 3, 4, 1));
  // With w = 0 the translation column is multiplied by zero, so a direction passes through a
  // translation unchanged.
  EXPECT_EQ(T * nq_HVector(1, 1, 1, 0), nq_HVector(1, 1, 1, 0));

  nq_OrthoMatrix E;
  // The old translation must be gone after setEuler, which writes the whole matrix and does not
  // multiply onto what was there.
  E.setTranslation(5, 5, 5);
  E.setEuler(0, 0, 0);
  EXPECT_TRUE(exactlyEqual(E, nq_OrthoMatrix()));
  for (double h : {-2.5, 0.0, 0.8, 3.0}) {
    for (double p : {-1.2, 0.0, 0.6}) {
      E.setEuler(nq_Angle(h, p, 0));
      // An object looks along its local -Z, so the negated third column is its direction in the
      // world: (sin h cos p, sin p, -cos h cos p). For h = pi/2 and p = 0 that is (1, 0, 0).
      EXPECT_NEAR(-E[0][2], std::sin(h) * std::cos(p), 1e-12);
      EXPECT_NEAR(-E[1][2], std::sin(p), 1e-12);
      EXPECT_NEAR(-E[2][2], -std::cos(h) * std::cos(p), 1e-12);
    }
  }
  // The Euler matrix is Ry(-h) * Rx(p) * Rz(-b): bank acts first, head last. Head and bank are
  // negated because a positive turn about Y would swing -Z towards -X, while a positive head
  // swings it towards +X, and likewise a positive bank tilts the up vector towards +X.
  nq_OrthoMatrix ry, rx, rz;
  ry.setRotation(-0.4, NQ_AXIS_Y);
  rx.setRotation(0.5, NQ_AXIS_X);
  rz.setRotation(-0.6, NQ_AXIS_Z);
  E.setEuler(0.4, 0.5, 0.6);
  expectMatrixNear(E, ry * rx * rz, 1e-15);
}

TEST(OrthoMatrixTest, RigidInverse) {
  const nq_OrthoMatrix T = rigidSample();
  const nq_OrthoMatrix inv = invert(T);
  // Rules out an invert that hands its operand back, before the products are checked from both
  // sides.
  EXPECT_FALSE(inv == T);
  EXPECT_EQ(T * inv, nq_OrthoMatrix());
  EXPECT_EQ(inv * T, nq_OrthoMatrix());
  // The member form inverts in place and returns success; the free function returns a new matrix.
  // The exact comparison demands the same digits from both.
  nq_OrthoMatrix copy = T;
  EXPECT_TRUE(copy.invert());
  EXPECT_TRUE(exactlyEqual(copy, inv));

  // With a scale the rigid inverse is not the inverse; the general one is.
  nq_Matrix S;
  S.setScaling(2, 3, 4);
  // Which inverse runs depends on the static type of the argument. The cast makes the scaled
  // matrix go through the rigid inverse, and the product then misses the identity; without the
  // cast the nq_Matrix overload is chosen.
  const nq_Matrix scaled = S * T;
  EXPECT_FALSE(scaled * invert(static_cast<const nq_OrthoMatrix&>(scaled)) == nq_OrthoMatrix());
  EXPECT_EQ(scaled * invert(scaled), nq_Matrix());
}

TEST(OrthoMatrixTest, EqualityToleranceIsPerElement) {
  nq_OrthoMatrix A, B;
  // The two values bracket a tolerance of 1e-12 on a single element.
  B[2][1] = 9e-13;
  EXPECT_TRUE(A == B);
  B[2][1] = 1.1e-12;
  EXPECT_TRUE(A != B);
}

TEST(OrthoMatrixTest, ProductsApplyTheRightOperandFirst) {
  nq_OrthoMatrix T, R;
  T.setTranslation(10, 0, 0);
  R.setRotation(kPi / 2, NQ_AXIS_Z);
  // T * R turns (1, 0, 0) to (0, 1, 0) and then shifts it to (10, 1, 0). R * T shifts to (11, 0,
  // 0) first and then turns that to (0, 11, 0).
  EXPECT_EQ((T * R) * nq_HVector(1, 0, 0, 1), nq_HVector(10, 1, 0, 1));
  EXPECT_EQ((R * T) * nq_HVector(1, 0, 0, 1), nq_HVector(0, 11, 0, 1));
  nq_OrthoMatrix A = T;
  A *= R;
  EXPECT_EQ(A, T * R);
  A = R;
  // Both operands are the same object, so the product must be complete before any element it still
  // needs is overwritten. Two quarter turns make the half turn.
  A *= A;  // aliasing
  nq_OrthoMatrix half;
  half.setRotation(kPi, NQ_AXIS_Z);
  EXPECT_EQ(A, half);
  nq_HVector h(1, 0, 0, 1);
  // The compound form on a vector means h = M * h, with the matrix on the left although it is
  // written on the right.
  h *= T * R;
  EXPECT_EQ(h, nq_HVector(10, 1, 0, 1));
  nq_HVector d(1, 2, 3, 0);
  nq_Matrix S;
  S.setScaling(2, 2, 2);
  d *= S;
  EXPECT_EQ(d, nq_HVector(2, 4, 6, 0));
}

TEST(MatrixTest, GeneralInverseOfDiagonalAndFullMatrices) {
  nq_Matrix D;
  // Powers of two have exact reciprocals in binary, so the result can be compared without a
  // tolerance.
  D.setScaling(2, 4, 8);
  ASSERT_TRUE(D.invert());
  nq_Matrix expected;
  expected.setScaling(0.5, 0.25, 0.125);
  EXPECT_TRUE(exactlyEqual(D, expected));

  const double rows[4][4] = {{2, -1, 0, 3}, {1, 3, 2, -1}, {0, 1, 4, 2}, {1, 0, 1, 5}};
  const nq_Matrix M = fromRows(rows);
  nq_Matrix inv = M;
  ASSERT_TRUE(inv.invert());
  EXPECT_EQ(M * inv, nq_Matrix());
  EXPECT_EQ(inv * M, nq_Matrix());

  // Wildly different row scales: implicit scaling keeps the result accurate.
  const double scaled[4][4] = {{1e-6, 2e-6, 0, 0}, {3e6, 1e6, 0, 1e6}, {0, 0, 5, 0}, {1, 0, 0, 1}};
  const nq_Matrix W = fromRows(scaled);
  const nq_Matrix winv = invert(W);
  // W is const, so the test for invertibility has to leave its operand alone. expectInverse
  // replaces == here because row 1 brings factors of up to 3e6 into the sums, too large for a
  // fixed tolerance.
  EXPECT_TRUE(W.isInvertible());
  expectInverse(W, winv);

  // A pivot is needed: zero on the diagonal.
  const double swap[4][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}};
  // Swapping rows 0 with 1 and 2 with 3 undoes itself, so this matrix is its own inverse. Only
  // zeros and ones occur, hence the exact comparison.
  nq_Matrix P = fromRows(swap);
  ASSERT_TRUE(P.invert());
  EXPECT_TRUE(exactlyEqual(P, fromRows(swap)));

  // Equal scaled candidates in the first column.
  const double tie[4][4] = {{1, 1, 0, 0}, {1, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  nq_Matrix T = fromRows(tie);
  ASSERT_TRUE(T.invert());
  // The upper block has determinant -2, and the halves it leads to are exact in binary.
  const double tieInverse[4][4] = {{0.5, 0.5, 0, 0}, {0.5, -0.5, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_TRUE(exactlyEqual(T, fromRows(tieInverse)));
}

TEST(MatrixTest, SingularMatricesFailAndStayUnchanged) {
  // Each table fails in its own way: a row without any non-zero element, a row whose largest
  // element is 5e-13 and counts as zero, row 1 as twice row 0, row 2 as the sum of rows 0 and 1,
  // and a last one with a pivot of 9e-13.
  const double zeroRow[4][4] = {{1, 2, 3, 4}, {0, 0, 0, 0}, {5, 6, 7, 8}, {0, 0, 0, 1}};
  const double tinyRow[4][4] = {{1, 2, 3, 4}, {5e-13, 0, -5e-13, 0}, {5, 6, 7, 8}, {0, 0, 0, 1}};
  const double dependent[4][4] = {{1, 2, 3, 0}, {2, 4, 6, 0}, {0, 1, 1, 0}, {0, 0, 0, 1}};
  const double combination[4][4] = {{1, 2, 3, 4}, {2, 1, 0, 1}, {3, 3, 3, 5}, {0, 0, 0, 1}};
  // Rows are fine; only the pivot falls below the tolerance.
  const double threshold[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 9e-13, 1}, {0, 0, 0, 1}};
  // The list holds pointers to arrays, since arrays cannot be copied into it. Dereferencing gives
  // back the full 4x4 type that fromRows asks for.
  for (const auto* rows : {&zeroRow, &tinyRow, &dependent, &combination, &threshold}) {
    nq_Matrix M = fromRows(*rows);
    const nq_Matrix before = M;
    EXPECT_TRUE(M.isSingular());
    EXPECT_FALSE(M.isInvertible());
    EXPECT_TRUE(exactlyEqual(M, before));
    // A failed inversion must leave no half-eliminated rows behind. The free function has no
    // status to return and gives back the operand as it was, so a caller who needs to know must
    // ask isSingular or use the member form.
    EXPECT_FALSE(M.invert());
    EXPECT_TRUE(exactlyEqual(M, before));
    EXPECT_TRUE(exactlyEqual(invert(M), before));
  }
  // Just above the threshold the pivot passes.
  const double passes[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 2e-12, 1}, {0, 0, 0, 1}};
  nq_Matrix M = fromRows(passes);
  const nq_Matrix before = M;
  EXPECT_FALSE(M.isSingular());
  EXPECT_TRUE(exactlyEqual(M, before));
  ASSERT_TRUE(M.invert());
  // The lower right block {{2e-12, 1}, {0, 1}} has the inverse {{5e11, -5e11}, {0, 1}}, since 1 /
  // 2e-12 is 5e11.
  EXPECT_DOUBLE_EQ(M[2][2], 5e11);
  EXPECT_DOUBLE_EQ(M[2][3], -5e11);
}

TEST(MatrixTest, PivotTiesGoToTheLaterRow) {
  // Both rows of the first column weigh exactly 1 after scaling. Pivoting on the later row
  // leaves a second pivot of -2^-21; pivoting on the earlier one would leave 2^-41, below the
  // singularity bound.
  const double x = std::ldexp(1.0, -21) + std::ldexp(1.0, -41);
  // Row 1 divided by its largest element, 2^-20, starts with 1, as row 0 does. Eliminating with
  // row 1 leaves 0.5 - 2^20 * x = -2^-21, about -4.8e-7. Eliminating with row 0 leaves x - 2^-21 =
  // 2^-41, about 4.5e-13, and an invertible matrix would be called singular.
  const double rows[4][4] = {
      {1, 0.5, 0, 0}, {std::ldexp(1.0, -20), x, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const nq_Matrix M = fromRows(rows);
  EXPECT_FALSE(M.isSingular());
  nq_Matrix inv = M;
  ASSERT_TRUE(inv.invert());
  expectInverse(M, inv);
}

TEST(MatrixTest, ScalingTransposeAndSums) {
  nq_Matrix S;
  // The translation is set so that setScaling has something to clear: had it survived, the point
  // would come out as (3, 4, 5).
  S.setTranslation(1, 1, 1);
  S.setScaling(nq_Vector(2, 3, 4));
  EXPECT_EQ(S * nq_HVector(1, 1, 1, 1), nq_HVector(2, 3, 4, 1));
  const double rows[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
  nq_Matrix M = fromRows(rows);
  M.transpose();
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) EXPECT_EQ(M[i][j], rows[j][i]);
  }
  // The second transpose restores the original rows, which the sums below rely on.
  M.transpose();
  const nq_Matrix sum = M + nq_OrthoMatrix();
  EXPECT_EQ(sum[0][0], 2.0);
  EXPECT_EQ(sum[0][1], 2.0);
  EXPECT_EQ(sum - nq_OrthoMatrix(), M);
  // M + M - M - M works on small whole numbers, so the zeros are exact.
  nq_Matrix acc = M;
  acc += M;
  acc -= M;
  acc -= M;
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) EXPECT_EQ(acc[i][j], 0.0);
  }
}

TEST(MatrixTest, MixedKindsConvertBothWays) {
  const nq_OrthoMatrix R = rigidSample();
  nq_Matrix M(R);
  EXPECT_TRUE(exactlyEqual(M, R));
  nq_Matrix S;
  S.setScaling(2, 2, 2);
  nq_Matrix A = S;
  A *= R;
  EXPECT_EQ(A, S * R);
  // With the rigid matrix on the left, the product must match the one taken after an explicit
  // conversion to nq_Matrix.
  EXPECT_EQ(R * S, nq_Matrix(R) * S);
  M = nq_OrthoMatrix();
  EXPECT_EQ(M, nq_Matrix());
}

TEST(PrintTest, MatrixPrintsHeaderAndFourRows) {
  // Print sends its text through the error reporter, one record for the header and one per row, so
  // the capture can collect it.
  ErrorCapture capture;
  nq_Matrix M;
  M.setTranslation(1.5, -2, 1234.5678901);
  M.Print();
  ASSERT_EQ(capture.count(), 5u);
  // Each number takes ten columns after a blank, with six decimals. 1234.567890 needs eleven
  // characters and makes its row wider; it is not cut.
  const char* expected[5] = {
      "Matrix = ",
      "\t|   1.000000   0.000000   0.000000   1.500000 |",
      "\t|   0.000000   1.000000   0.000000  -2.000000 |",
      "\t|   0.000000   0.000000   1.000000 1234.567890 |",
      "\t|   0.000000   0.000000   0.000000   1.000000 |",
  };
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(capture.records()[i].full);
    EXPECT_EQ(capture.records()[i].message, expected[i]);
  }
  // Records pile up across calls, so they are dropped before the next count of five.
  capture.clear();
  M.Print("model");
  ASSERT_EQ(capture.count(), 5u);
  EXPECT_EQ(capture.records()[0].message, "Matrix[model] = ");
  capture.clear();
  M.Print("");
  ASSERT_EQ(capture.count(), 5u);
  EXPECT_EQ(capture.records()[0].message, "Matrix = ");
}

}  // namespace
