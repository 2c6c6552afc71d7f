#pragma once

#include <nq/appearance/Color.h>
#include <nq/base/NumberArgs.h>

// Fog settings a scene exposes. Setters store without checks (the colour goes through
// nq_Color::init) and raise the changed flag, which the renderer polls once per frame.
class nq_Fog {
 public:
  // Modes 1 and 2 both select exponential fog in the renderer.
  enum { NQ_FOG_LINEAR = 0, NQ_FOG_EXP = 1, NQ_FOG_EXP2 = 2, NQ_FOG_OFF = 3 };
  // Quality hint.
  enum { NQ_FOG_FASTEST = 0, NQ_FOG_NICEST = 1, NQ_FOG_DONT_CARE = 2 };

  nq_Fog();
  virtual ~nq_Fog();

  void setFogMode(int mode);
  void setFogOption(int option);
  void setFogStartEnd(double start, double end);
  void setFogDensity(double density);
  void setFogColor(const nq_Color& color);
  void setFogColor(float r, float g, float b, float a);
  void setFogColor(double r, double g, double b, double a);
  template <typename R, typename G, typename B, typename A, nq_IfNumbers<R, G, B, A> = 0>
  void setFogColor(R r, G g, B b, A a) { setFogColor(double(r), double(g), double(b), double(a)); }

  int getFogMode() const { return fogMode_; }
  int getFogOption() const { return fogOption_; }
  float getFogStart() const { return static_cast<float>(fogStart_); }
  float getFogEnd() const { return static_cast<float>(fogEnd_); }
  float getFogDensity() const { return static_cast<float>(fogDensity_); }
  const nq_Color& getFogColor() const { return fogColor_; }

  // True once after any change (and after construction); clears the flag.
  bool isFogChanged();

 private:
  int fogMode_ = NQ_FOG_OFF;
  int fogOption_ = NQ_FOG_DONT_CARE;
  double fogStart_ = 1.0;
  double fogEnd_ = 5.0;
  double fogDensity_ = 0.35;
  unsigned char fogChanged_ = 1;
  nq_Color fogColor_{0.5, 0.5, 0.5, 1.0};
};
