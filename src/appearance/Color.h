#pragma once

#include <nq/base/BaseObject.h>
#include <nq/base/NumberArgs.h>

// One RGBA colour. The four components are stored as contiguous floats in the order red, green,
// blue, alpha, because the renderer hands data() straight to OpenGL as a four-float vector.
// Every component stays within [-0.0001, 1.0001]; values inside that tolerance band are kept
// as given, anything beyond it is refused as a whole.
class nq_Color : public nq_BaseObject {
 public:
  nq_Color();
  nq_Color(float r, float g, float b);
  nq_Color(double r, double g, double b);
  nq_Color(float r, float g, float b, float a);
  nq_Color(double r, double g, double b, double a);
  // Integer or mixed components: nq_Color(1, 0, 0).
  template <typename R, typename G, typename B, nq_IfNumbers<R, G, B> = 0>
  nq_Color(R r, G g, B b) : nq_Color(double(r), double(g), double(b)) {}
  template <typename R, typename G, typename B, typename A, nq_IfNumbers<R, G, B, A> = 0>
  nq_Color(R r, G g, B b, A a) : nq_Color(double(r), double(g), double(b), double(a)) {}
  nq_Color(const nq_Color& other);
  nq_Color& operator=(const nq_Color& other);
  ~nq_Color() override = default;

  // Validates and stores all four components; on a bad one reports and keeps the old colour.
  bool init(float r, float g, float b, float a);
  bool init(double r, double g, double b, double a);
  bool set(float r, float g, float b, float a) { return init(r, g, b, a); }
  bool set(double r, double g, double b, double a) { return init(r, g, b, a); }
  template <typename R, typename G, typename B, typename A, nq_IfNumbers<R, G, B, A> = 0>
  bool init(R r, G g, B b, A a) {
    return init(double(r), double(g), double(b), double(a));
  }
  template <typename R, typename G, typename B, typename A, nq_IfNumbers<R, G, B, A> = 0>
  bool set(R r, G g, B b, A a) {
    return init(double(r), double(g), double(b), double(a));
  }

  bool setR(float v) { return init(v, col_[1], col_[2], col_[3]); }
  bool setG(float v) { return init(col_[0], v, col_[2], col_[3]); }
  bool setB(float v) { return init(col_[0], col_[1], v, col_[3]); }
  bool setA(float v) { return init(col_[0], col_[1], col_[2], v); }
  bool setR(double v) { return setR(static_cast<float>(v)); }
  bool setG(double v) { return setG(static_cast<float>(v)); }
  bool setB(double v) { return setB(static_cast<float>(v)); }
  bool setA(double v) { return setA(static_cast<float>(v)); }
  template <typename V, nq_IfNumbers<V> = 0>
  bool setR(V v) { return setR(double(v)); }
  template <typename V, nq_IfNumbers<V> = 0>
  bool setG(V v) { return setG(double(v)); }
  template <typename V, nq_IfNumbers<V> = 0>
  bool setB(V v) { return setB(double(v)); }
  template <typename V, nq_IfNumbers<V> = 0>
  bool setA(V v) { return setA(double(v)); }

  double getR() const { return col_[0]; }
  double getG() const { return col_[1]; }
  double getB() const { return col_[2]; }
  double getA() const { return col_[3]; }

  // The four floats red, green, blue, alpha, ready for glMaterialfv, glColor4fv and the like.
  const float* data() const { return col_; }

  // Components closer than 0.0001 (compared in float) count as equal.
  bool operator==(const nq_Color& other) const;
  bool operator!=(const nq_Color& other) const { return !(*this == other); }

 private:
  float col_[4];
};

// Range limits shared by the appearance classes: the float tolerance 0.0001 widened to double,
// so that the float -0.0001f itself is still accepted.
namespace nq_appearance {
constexpr double kTolerance = static_cast<double>(0.0001f);
constexpr double kUnitLow = -kTolerance;
constexpr double kUnitHigh = 1.0 + kTolerance;
constexpr double kShininessLow = -kTolerance;
constexpr double kShininessHigh = 128.0 + kTolerance;
// Written so that NaN fails the test as well.
inline bool inUnitRange(float v) { return v >= kUnitLow && v <= kUnitHigh; }
inline bool inShininessRange(float v) { return v >= kShininessLow && v <= kShininessHigh; }
}  // namespace nq_appearance
