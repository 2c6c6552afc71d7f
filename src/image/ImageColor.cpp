#include <nq/appearance/Color.h>
#include <nq/image/Image.h>

namespace {

// The small offset keeps truncation from turning k / 255.0 into k - 1 after rounding.
int toByte(double component) { return static_cast<int>((component + 1e-8) * 255.0); }

}  // namespace

bool nq_Image::setColor(int x, int y, const nq_Color& color) {
  return setRGBA(x, y, toByte(color.getR()), toByte(color.getG()), toByte(color.getB()),
                 toByte(color.getA()));
}

nq_Color nq_Image::getColor(int x, int y) const {
  if (!isInside(x, y)) return nq_Color(0.0, 0.0, 0.0, 1.0);
  const unsigned char* p = getBufPointer() + pixelOffset(x, y);
  return nq_Color(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0);
}
