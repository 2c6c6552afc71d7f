#pragma once

#include <nq/image/Texture.h>
#include <nq/math/Vector.h>

// One triangle with a texture coordinate (relative to the image) at each corner.
class nq_TriTexture : public nq_Texture {
 public:
  explicit nq_TriTexture(nq_Image* image = nullptr);
  ~nq_TriTexture() override;

  // Resets the image, material and attribute state; the corners stay.
  void init() override;

  // Corner index 0..2.
  bool setVertexPos(int index, double x, double y, double z);
  bool setVertexPos(int index, const nq_Vector& position);
  nq_Vector getVertexPos(int index) const;

  // Coordinates in [-1e-8, 1.00000001].
  bool setTextureCoord(int index, double s, double t);
  bool setTextureCoord(int index, float s, float t);
  nq_TexCoord getTextureCoord(int index) const;

 private:
  nq_Vector positions_[3];
  nq_TexCoord coords_[3];
};
