#include <nq/image/TriTexture.h>

#include <nq/base/Error.h>

namespace {

bool isCorner(int index) { return index >= 0 && index <= 2; }

}  // namespace

nq_TriTexture::nq_TriTexture(nq_Image* image) : nq_Texture(NQ_OBJ_TRI_TEXTURE, image) {}

nq_TriTexture::~nq_TriTexture() = default;

void nq_TriTexture::init() { initBase(); }

bool nq_TriTexture::setVertexPos(int index, double x, double y, double z) {
  if (!isCorner(index)) {
    nq_ReportError("nq_TriTexture", "setVertexPos", 1, "ID Error.");
    return false;
  }
  positions_[index].set(x, y, z);
  return true;
}

bool nq_TriTexture::setVertexPos(int index, const nq_Vector& position) {
  if (!isCorner(index)) {
    nq_ReportError("nq_TriTexture", "setVertexPos", 2, "ID Error.");
    return false;
  }
  positions_[index].set(position.x, position.y, position.z);
  return true;
}

nq_Vector nq_TriTexture::getVertexPos(int index) const {
  if (!isCorner(index)) {
    nq_ReportError("nq_TriTexture", "getVertexPos", 1, "ID Error.");
    return nq_Vector();
  }
  return positions_[index];
}

bool nq_TriTexture::setTextureCoord(int index, double s, double t) {
  if (!isCorner(index)) {
    nq_ReportError("nq_TriTexture", "setTextureCoord", 1, "ID Error.");
    return false;
  }
  // Both values are tested before the store, so a bad t does not leave a new s behind.
  if (!nq_IsTexCoordInRange(s) || !nq_IsTexCoordInRange(t)) {
    nq_ReportError("nq_TriTexture", "setTextureCoord", 2, "Texture Coord Error.");
    return false;
  }
  coords_[index].set(s, t);
  return true;
}

bool nq_TriTexture::setTextureCoord(int index, float s, float t) {
  // Codes 3 and 4 tell this overload's failures from the 1 and 2 of the double version.
  if (!isCorner(index)) {
    nq_ReportError("nq_TriTexture", "setTextureCoord", 3, "ID Error.");
    return false;
  }
  if (!nq_IsTexCoordInRange(s) || !nq_IsTexCoordInRange(t)) {
    nq_ReportError("nq_TriTexture", "setTextureCoord", 4, "Texture Coord Error.");
    return false;
  }
  coords_[index].set(s, t);
  return true;
}

nq_TexCoord nq_TriTexture::getTextureCoord(int index) const {
  if (!isCorner(index)) {
    nq_ReportError("nq_TriTexture", "getTextureCoord", 1, "ID Error.");
    // (0, 0) is also a valid coordinate, so the returned value alone does not reveal a bad index;
    // the reported error does.
    return nq_TexCoord();
  }
  return coords_[index];
}
