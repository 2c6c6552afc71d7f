#include <nq/math/Vector.h>

#include <cstdio>
#include <string>

#include <nq/base/Error.h>

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

// Passing a null pointer to %s is undefined, so a missing tag prints as nothing.
const char* orEmpty(const char* tag) { return tag ? tag : ""; }

// The angle texts go out as full reports, which take a finished string rather than a format.
std::string angleText(const char* format, const char* tag, const nq_Angle& a) {
  // A null tag also selects the argument list, so format must contain %s exactly when tag is not
  // null. This first pass only measures the length.
  const int size = tag ? std::snprintf(nullptr, 0, format, tag, a.h, a.p, a.b)
                       : std::snprintf(nullptr, 0, format, a.h, a.p, a.b);
  if (size < 0) return std::string();
  // The extra character holds the terminator snprintf writes, and the resize below drops it: 17
  // characters of text need a buffer of 18.
  std::string text(static_cast<size_t>(size) + 1, '\0');
  if (tag) {
    std::snprintf(&text[0], text.size(), format, tag, a.h, a.p, a.b);
  } else {
    std::snprintf(&text[0], text.size(), format, a.h, a.p, a.b);
  }
  text.resize(static_cast<size_t>(size));
  return text;
}

}  // namespace

void nq_Vector::Print(const char* tag) const {
  nq_PrintError("Vector[%s] = (%g, %g, %g)", orEmpty(tag), x, y, z);
}

void nq_Vector::Print() const { nq_PrintError("Vector = (%g, %g, %g)", x, y, z); }

void nq_HVector::Print(const char* tag) const {
  nq_PrintError("HVector(%s) = (%g, %g, %g, %g)", orEmpty(tag), x, y, z, w);
}

void nq_HVector::Print() const { nq_PrintError("HVector = (%g, %g, %g, %g)", x, y, z, w); }

void nq_Angle::Print() const {
  nq_ReportError("nq_Angle", "Print", 1, angleText("Angle = (%g, %g, %g)", nullptr, *this));
}

void nq_Angle::Print(const char* tag) const {
  nq_ReportError("nq_Angle", "Print", 2,
                 angleText("Angle(%s) = (%f, %f, %f)\n", orEmpty(tag), *this));
}

bool nq_VectorToHeadPitch(const nq_Vector& direction, double& head, double& pitch) {
  nq_Vector d(direction);
  if (!d.normalize()) return false;
  pitch = std::asin(d.y);
  // A vertical direction has no head of its own, so it is set to 0 instead of being read from
  // rounding noise: (0, 1, 0) gives pitch pi/2 and head 0.
  if (std::fabs(d.z) < NQ_LOOSE_TOLERANCE) {
    if (std::fabs(d.x) < NQ_LOOSE_TOLERANCE) {
      head = 0.0;
    } else {
      head = d.x > 0.0 ? kHalfPi : -kHalfPi;
    }
  } else {
    head = std::atan2(d.x, -d.z);
  }
  return true;
}
