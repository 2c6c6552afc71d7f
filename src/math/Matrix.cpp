#include <nq/math/Matrix.h>

#include <cmath>
#include <string>
#include <utility>

#include <nq/base/Error.h>

namespace {

const char* const kClass = "nq_OrthoMatrix";
// The read accessors report under this shorter spelling; error filters match it as it is.
const char* const kReadClass = "nq_OrthMatrix";
const char* const kIdError = "ID Error";

}  // namespace

void nq_OrthoMatrix::setIdentity() {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m[i][j] = (i == j) ? 1.0 : 0.0;
  }
}

void nq_OrthoMatrix::set(unsigned int row, unsigned int col, double value) {
  // The indices are unsigned, so a negative argument wraps to a huge value and fails this same
  // test.
  if (row > 3 || col > 3) {
    nq_ReportError(kClass, "set", 1, kIdError);
    return;
  }
  m[row][col] = value;
}

// Column 3 keeps its old value, since a three-component vector has nothing to put there.
void nq_OrthoMatrix::setRow(unsigned int row, const nq_Vector& v) {
  if (row > 3) {
    nq_ReportError(kClass, "setRow", 1, kIdError);
    return;
  }
  m[row][0] = v.x;
  m[row][1] = v.y;
  m[row][2] = v.z;
}

void nq_OrthoMatrix::setRow(unsigned int row, const nq_HVector& v) {
  if (row > 3) {
    // The 2 sets this report apart from the nq_Vector overload, which passes 1.
    nq_ReportError(kClass, "setRow", 2, kIdError);
    return;
  }
  m[row][0] = v.x;
  m[row][1] = v.y;
  m[row][2] = v.z;
  m[row][3] = v.w;
}

void nq_OrthoMatrix::setCol(unsigned int col, const nq_Vector& v) {
  if (col > 3) {
    nq_ReportError(kClass, "setCol", 1, kIdError);
    return;
  }
  m[0][col] = v.x;
  m[1][col] = v.y;
  m[2][col] = v.z;
}

void nq_OrthoMatrix::setCol(unsigned int col, const nq_HVector& v) {
  if (col > 3) {
    nq_ReportError(kClass, "setCol", 2, kIdError);
    return;
  }
  m[0][col] = v.x;
  m[1][col] = v.y;
  m[2][col] = v.z;
  m[3][col] = v.w;
}

nq_HVector nq_OrthoMatrix::getRow(unsigned int row) const {
  if (row > 3) {
    nq_ReportError(kReadClass, "getRow", 1, kIdError);
    // The default nq_HVector is (0, 0, 0, 1), so a refused read does not come back as four zeros.
    return nq_HVector();
  }
  return nq_HVector(m[row][0], m[row][1], m[row][2], m[row][3]);
}

nq_HVector nq_OrthoMatrix::getCol(unsigned int col) const {
  if (col > 3) {
    nq_ReportError(kReadClass, "getCol", 1, kIdError);
    return nq_HVector();
  }
  return nq_HVector(m[0][col], m[1][col], m[2][col], m[3][col]);
}

void nq_OrthoMatrix::setRotation(double theta, int axis) {
  // The cases below write just four elements and rely on the identity for the rest.
  setIdentity();
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  switch (axis) {
    case NQ_AXIS_X:
      m[1][1] = c;
      m[1][2] = -s;
      m[2][1] = s;
      m[2][2] = c;
      break;
    case NQ_AXIS_Y:
      m[0][0] = c;
      m[0][2] = s;
      m[2][0] = -s;
      m[2][2] = c;
      break;
    case NQ_AXIS_Z:
      // With theta = pi/2 this gives m[0][0] = 0 and m[1][0] = 1, so (1, 0, 0) turns to (0, 1, 0).
      m[0][0] = c;
      m[0][1] = -s;
      m[1][0] = s;
      m[1][1] = c;
      break;
    default:
      break;
  }
}

void nq_OrthoMatrix::setTranslation(double x, double y, double z) {
  setIdentity();
  m[0][3] = x;
  m[1][3] = y;
  m[2][3] = z;
}

void nq_OrthoMatrix::setEuler(double h, double p, double b) {
  nq_OrthoMatrix rx;
  nq_OrthoMatrix rz;
  // Head and bank are negated so that positive values lean towards +X: h = pi/2 alone takes the
  // view direction (0, 0, -1) to (1, 0, 0).
  setRotation(-h, NQ_AXIS_Y);
  rx.setRotation(p, NQ_AXIS_X);
  rz.setRotation(-b, NQ_AXIS_Z);
  *this *= rx;
  *this *= rz;
}

bool nq_OrthoMatrix::invert() {
  // The translation is saved because the new m[0][3] is written before the other two rows have
  // used the old one.
  const double tx = m[0][3];
  const double ty = m[1][3];
  const double tz = m[2][3];
  std::swap(m[0][1], m[1][0]);
  std::swap(m[0][2], m[2][0]);
  std::swap(m[1][2], m[2][1]);
  // The swaps must come first, as these rows are read as R^T. For a quarter turn about Z with t =
  // (1, 2, 0) the result is (-2, 1, 0).
  m[0][3] = -(m[0][0] * tx + m[0][1] * ty + m[0][2] * tz);
  m[1][3] = -(m[1][0] * tx + m[1][1] * ty + m[1][2] * tz);
  m[2][3] = -(m[2][0] * tx + m[2][1] * ty + m[2][2] * tz);
  return true;
}

nq_OrthoMatrix invert(const nq_OrthoMatrix& M) {
  nq_OrthoMatrix r(M);
  r.invert();
  return r;
}

void nq_OrthoMatrix::assignProduct(const nq_OrthoMatrix& a, const nq_OrthoMatrix& b) {
  // The product is built aside because operator*= passes this matrix as a; writing straight into m
  // would spoil elements still to be read.
  double r[4][4];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                a.m[i][3] * b.m[3][j];
    }
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m[i][j] = r[i][j];
  }
}

nq_OrthoMatrix& nq_OrthoMatrix::operator*=(const nq_OrthoMatrix& B) {
  assignProduct(*this, B);
  return *this;
}

bool operator==(const nq_OrthoMatrix& A, const nq_OrthoMatrix& B) {
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) {
      // The bound is absolute, whatever the size of the elements, and a difference of exactly
      // NQ_TOLERANCE already counts as unequal.
      if (std::fabs(A[i][j] - B[i][j]) >= NQ_TOLERANCE) return false;
    }
  }
  return true;
}

void nq_OrthoMatrix::Print() const { Print(""); }

void nq_OrthoMatrix::Print(const char* tag) const {
  if (tag == nullptr || tag[0] == '\0') {
    nq_ReportError("Matrix = ");
  } else {
    nq_ReportError(std::string("Matrix[") + tag + "] = ");
  }
  for (int i = 0; i < 4; ++i) {
    nq_PrintError("\t| %10.6f %10.6f %10.6f %10.6f |", m[i][0], m[i][1], m[i][2], m[i][3]);
  }
}

// Factors other than 1 break the orthonormal block that the rigid inverse relies on. invert is not
// virtual, so calling it through an nq_OrthoMatrix reference still picks the rigid version.
void nq_Matrix::setScaling(double x, double y, double z) {
  setIdentity();
  m[0][0] = x;
  m[1][1] = y;
  m[2][2] = z;
}

void nq_Matrix::transpose() {
  for (int i = 0; i < 4; ++i) {
    // Starting at i + 1 swaps each pair once; a full inner loop would swap it back.
    for (int j = i + 1; j < 4; ++j) std::swap(m[i][j], m[j][i]);
  }
}

nq_Matrix& nq_Matrix::operator+=(const nq_OrthoMatrix& B) {
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) m[i][j] += B[i][j];
  }
  return *this;
}

nq_Matrix& nq_Matrix::operator-=(const nq_OrthoMatrix& B) {
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) m[i][j] -= B[i][j];
  }
  return *this;
}
