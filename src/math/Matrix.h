#pragma once

#include <nq/math/Vector.h>

enum nq_AxisId { NQ_AXIS_X = 0, NQ_AXIS_Y = 1, NQ_AXIS_Z = 2 };

// 4x4 rigid transform (rotation and translation), m[row][col], column vectors multiplied on
// the right, translation in the fourth column. Inversion assumes an orthonormal 3x3 block.
class nq_OrthoMatrix {
 public:
  nq_OrthoMatrix() { setIdentity(); }
  nq_OrthoMatrix(const nq_OrthoMatrix&) = default;
  nq_OrthoMatrix& operator=(const nq_OrthoMatrix&) = default;

  void setIdentity();
  void set(unsigned int row, unsigned int col, double value);
  void setRow(unsigned int row, const nq_Vector& v);
  void setRow(unsigned int row, const nq_HVector& v);
  void setCol(unsigned int col, const nq_Vector& v);
  void setCol(unsigned int col, const nq_HVector& v);
  nq_HVector getRow(unsigned int row) const;
  nq_HVector getCol(unsigned int col) const;

  // Row access without range check: M[row][col].
  double* operator[](unsigned int row) { return m[row]; }
  const double* operator[](unsigned int row) const { return m[row]; }

  // Rotation by theta (radians, right-handed) about an nq_AxisId; another axis value leaves
  // the identity.
  void setRotation(double theta, int axis);
  void setTranslation(double x, double y, double z);
  void setTranslation(const nq_Vector& t) { setTranslation(t.x, t.y, t.z); }
  // Ry(-h) * Rx(p) * Rz(-b), no translation.
  void setEuler(double h, double p, double b);
  void setEuler(const nq_Angle& a) { setEuler(a.h, a.p, a.b); }

  // Rigid inverse in place: R becomes R^T, t becomes -R^T t. Always succeeds.
  bool invert();

  nq_OrthoMatrix& operator*=(const nq_OrthoMatrix& B);

  void Print() const;
  void Print(const char* tag) const;

 protected:
  double m[4][4];

  // Writes a * b into m; safe when a or b is this matrix.
  void assignProduct(const nq_OrthoMatrix& a, const nq_OrthoMatrix& b);
};

// Rigid inverse of a copy; the operand is unchanged.
nq_OrthoMatrix invert(const nq_OrthoMatrix& M);

bool operator==(const nq_OrthoMatrix& A, const nq_OrthoMatrix& B);
inline bool operator!=(const nq_OrthoMatrix& A, const nq_OrthoMatrix& B) { return !(A == B); }

inline nq_OrthoMatrix operator*(const nq_OrthoMatrix& A, const nq_OrthoMatrix& B) {
  nq_OrthoMatrix r(A);
  r *= B;
  return r;
}

inline nq_HVector operator*(const nq_OrthoMatrix& M, const nq_HVector& h) {
  return nq_HVector(M[0][0] * h.x + M[0][1] * h.y + M[0][2] * h.z + M[0][3] * h.w,
                    M[1][0] * h.x + M[1][1] * h.y + M[1][2] * h.z + M[1][3] * h.w,
                    M[2][0] * h.x + M[2][1] * h.y + M[2][2] * h.z + M[2][3] * h.w,
                    M[3][0] * h.x + M[3][1] * h.y + M[3][2] * h.z + M[3][3] * h.w);
}

inline nq_Vector& nq_Vector::operator*=(const nq_OrthoMatrix& M) {
  const double nx = M[0][0] * x + M[0][1] * y + M[0][2] * z + M[0][3];
  const double ny = M[1][0] * x + M[1][1] * y + M[1][2] * z + M[1][3];
  const double nz = M[2][0] * x + M[2][1] * y + M[2][2] * z + M[2][3];
  x = nx;
  y = ny;
  z = nz;
  return *this;
}

inline nq_HVector& nq_HVector::operator*=(const nq_OrthoMatrix& M) {
  *this = M * *this;
  return *this;
}

// General 4x4 matrix: adds scaling, general inversion, regularity tests, sums and transposition.
class nq_Matrix : public nq_OrthoMatrix {
 public:
  nq_Matrix() = default;
  nq_Matrix(const nq_Matrix&) = default;
  nq_Matrix(const nq_OrthoMatrix& M) : nq_OrthoMatrix(M) {}
  nq_Matrix& operator=(const nq_Matrix&) = default;
  nq_Matrix& operator=(const nq_OrthoMatrix& M) {
    nq_OrthoMatrix::operator=(M);
    return *this;
  }

  void setScaling(double x, double y, double z);
  void setScaling(const nq_Vector& s) { setScaling(s.x, s.y, s.z); }

  // General inverse (LU decomposition with partial pivoting and implicit scaling). Returns false
  // for a singular matrix and then leaves the matrix as it was.
  bool invert();
  bool isSingular() const;
  bool isInvertible() const { return !isSingular(); }
  void transpose();

  nq_Matrix& operator*=(const nq_OrthoMatrix& B) {
    nq_OrthoMatrix::operator*=(B);
    return *this;
  }
  nq_Matrix& operator+=(const nq_OrthoMatrix& B);
  nq_Matrix& operator-=(const nq_OrthoMatrix& B);
};

// General inverse of a copy; the operand is unchanged. Meaningless for a singular operand
// (the copy is returned as it was).
nq_Matrix invert(const nq_Matrix& M);

inline nq_Matrix operator*(const nq_Matrix& A, const nq_Matrix& B) {
  nq_Matrix r(A);
  r *= B;
  return r;
}
inline nq_Matrix operator*(const nq_Matrix& A, const nq_OrthoMatrix& B) {
  nq_Matrix r(A);
  r *= B;
  return r;
}
inline nq_Matrix operator*(const nq_OrthoMatrix& A, const nq_Matrix& B) {
  nq_Matrix r(A);
  r *= B;
  return r;
}
inline nq_Matrix operator+(const nq_Matrix& A, const nq_OrthoMatrix& B) {
  nq_Matrix r(A);
  r += B;
  return r;
}
inline nq_Matrix operator-(const nq_Matrix& A, const nq_OrthoMatrix& B) {
  nq_Matrix r(A);
  r -= B;
  return r;
}
