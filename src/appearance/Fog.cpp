#include <nq/appearance/Fog.h>

nq_Fog::nq_Fog() = default;

nq_Fog::~nq_Fog() = default;

void nq_Fog::setFogMode(int mode) {
  fogMode_ = mode;
  fogChanged_ = 1;
}

void nq_Fog::setFogOption(int option) {
  fogOption_ = option;
  fogChanged_ = 1;
}

void nq_Fog::setFogStartEnd(double start, double end) {
  fogStart_ = start;
  fogEnd_ = end;
  fogChanged_ = 1;
}

void nq_Fog::setFogDensity(double density) {
  fogDensity_ = density;
  fogChanged_ = 1;
}

void nq_Fog::setFogColor(const nq_Color& color) {
  fogColor_ = color;
  fogChanged_ = 1;
}

void nq_Fog::setFogColor(float r, float g, float b, float a) {
  fogColor_.init(r, g, b, a);
  // Raised even when init refuses the colour and the old one stays.
  fogChanged_ = 1;
}

void nq_Fog::setFogColor(double r, double g, double b, double a) {
  fogColor_.init(r, g, b, a);
  fogChanged_ = 1;
}

bool nq_Fog::isFogChanged() {
  // Reading consumes the flag: several changes between two polls give one true, and a second
  // poller would miss it.
  if (!fogChanged_) return false;
  fogChanged_ = 0;
  return true;
}
