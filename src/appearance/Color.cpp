#include <nq/appearance/Color.h>

#include <cmath>

#include <nq/base/Error.h>

// The other constructors delegate here first, so an object whose values init refuses still holds
// this dark grey.
nq_Color::nq_Color() : nq_BaseObject(NQ_OBJ_COLOR), col_{0.2f, 0.2f, 0.2f, 1.0f} {}

nq_Color::nq_Color(float r, float g, float b) : nq_Color() { init(r, g, b, 1.0f); }

nq_Color::nq_Color(double r, double g, double b) : nq_Color() { init(r, g, b, 1.0); }

nq_Color::nq_Color(float r, float g, float b, float a) : nq_Color() { init(r, g, b, a); }

nq_Color::nq_Color(double r, double g, double b, double a) : nq_Color() { init(r, g, b, a); }

nq_Color::nq_Color(const nq_Color& other) : nq_Color() {
  init(other.col_[0], other.col_[1], other.col_[2], other.col_[3]);
}

nq_Color& nq_Color::operator=(const nq_Color& other) {
  if (this != &other) init(other.col_[0], other.col_[1], other.col_[2], other.col_[3]);
  return *this;
}

bool nq_Color::init(float r, float g, float b, float a) {
  using nq_appearance::inUnitRange;
  // Testing all four before the first write keeps updates whole: (0.5, 2, 0, 1) changes nothing,
  // not even red.
  if (!inUnitRange(r) || !inUnitRange(g) || !inUnitRange(b) || !inUnitRange(a)) {
    nq_ReportError("nq_Color", "init", 1, "Color Value Error,");
    return false;
  }
  col_[0] = r;
  col_[1] = g;
  col_[2] = b;
  col_[3] = a;
  return true;
}

bool nq_Color::init(double r, double g, double b, double a) {
  return init(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
              static_cast<float>(a));
}

bool nq_Color::operator==(const nq_Color& other) const {
  const float tolerance = 0.0001f;
  for (int i = 0; i < 4; ++i) {
    if (!(std::fabs(col_[i] - other.col_[i]) < tolerance)) return false;
  }
  return true;
}
