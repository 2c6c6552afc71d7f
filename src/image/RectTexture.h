#pragma once

#include <nq/image/Texture.h>

// A w x h rectangle in the plane z = 0 centred on the model's origin, facing +Z, showing the
// part (start)-(end) of the image, or, with repeat on, the whole image repeated.
class nq_RectTexture : public nq_Texture {
 public:
  explicit nq_RectTexture(nq_Image* image = nullptr);
  ~nq_RectTexture() override;

  // Resets the image, material and attribute state; size, repeat and coordinates stay.
  void init() override;

  // False, storing nothing, when either side is below -1e-8 or NaN (NaN is reported).
  bool setTextureSize(double width, double height);
  void getTextureSize(double& width, double& height) const;

  void setRepeatMode(bool on) { repeatMode_ = on ? 1 : 0; }
  bool getRepeatMode() const { return repeatMode_ != 0; }
  void setRepeatParam(double sCount, double tCount);
  void getRepeatParam(double& sCount, double& tCount) const;

  // Coordinates relative to the image, each in [-1e-8, 1.00000001].
  bool setTextureCoord(double startS, double startT, double endS, double endT);
  bool setTextureCoord(const nq_TexCoord& start, const nq_TexCoord& end);
  // 0 for the start, 1 for the end coordinate.
  nq_TexCoord getTextureCoord(int index) const;

  // The coordinates the corners are drawn with: (s0, t0) at (-w/2, -h/2) and (s1, t1) at
  // (w/2, h/2). With repeat off the start and end scaled into the image's buffer, with repeat on
  // (0, 0) and the repeat counts. False, with both (0, 0), when nothing is drawn (no image, or a
  // buffer smaller than 64 x 64).
  bool getDrawCoord(nq_TexCoord& first, nq_TexCoord& second) const;

 private:
  float size_[2] = {2.0f, 2.0f};
  unsigned char repeatMode_ = 0;
  float repeat_[2] = {1.0f, 1.0f};
  nq_TexCoord start_{0.0, 0.0};
  nq_TexCoord end_{1.0, 1.0};
};
