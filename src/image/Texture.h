#pragma once

#include <cstddef>
#include <string>

#include <nq/appearance/Palette.h>
#include <nq/image/Image.h>
#include <nq/shape/Shape.h>

class nq_Color;

// A texture coordinate (s, t), relative to the image unless a class says it is already scaled
// into the image's buffer.
class nq_TexCoord {
 public:
  float s = 0.0f;
  float t = 0.0f;

  nq_TexCoord() = default;
  nq_TexCoord(double s, double t) : s(static_cast<float>(s)), t(static_cast<float>(t)) {}

  void set(double ns, double nt) {
    s = static_cast<float>(ns);
    t = static_cast<float>(nt);
  }
  double getS() const { return s; }
  double getT() const { return t; }
};

// Equal when the squared distance, taken from the float differences, is below 1e-12: the
// mesh readers use it to tell whether two corners of a vertex can share one coordinate.
bool operator==(const nq_TexCoord& a, const nq_TexCoord& b);
inline bool operator!=(const nq_TexCoord& a, const nq_TexCoord& b) { return !(a == b); }

// Accepted range of a coordinate relative to the image: [0, 1] with a 1e-8 margin (NaN fails).
inline bool nq_IsTexCoordInRange(double v) { return v >= -1e-8 && v <= 1.00000001; }

// How the image combines with the material (the OpenGL texture environment).
enum nq_TextureMode { NQ_TEXTURE_MODULATE = 0, NQ_TEXTURE_REPLACE = 1, NQ_TEXTURE_DECAL = 2 };
// Texture filtering.
enum nq_TexRendMode { NQ_TEXREND_NEAREST = 0, NQ_TEXREND_LINEAR = 1 };

// Smallest buffer side a texture is drawn with; every non-empty image has at least this.
constexpr int NQ_TEXTURE_MIN_BUFFER = 64;

// A shape carrying an image and the geometry it is mapped onto. The image in use is either the
// texture's own image (file reads always go there) or an outside one that it does not own.
class nq_Texture : public nq_Shape {
 public:
  ~nq_Texture() override;

  // Back to the initial material and attribute state; each kind says what else it resets.
  virtual void init() = 0;

  void setImage(nq_Image* image) { image_ = image; }
  nq_Image* getImage() const { return image_; }
  const nq_Image* getOwnImage() const { return &ownImage_; }

  bool readBMP(const std::string& fileName);
  bool readPNG(const std::string& fileName);
  bool readJPG(const std::string& fileName);
  bool setBMPData(const unsigned char* data, std::size_t size);
  bool setPNGData(const unsigned char* data, std::size_t size);

  // Fills the whole buffer of the current image; false without an image or with a component
  // outside 0..255 (negative ones included).
  bool fillColor(const nq_Color& color);
  bool fillColor(int r, int g, int b, int a);

  void setTextureMode(int mode) { textureMode_ = mode; }
  int getTextureMode() const { return textureMode_; }
  void setTexRendMode(int mode) { renderMode_ = mode; }
  int getTexRendMode() const { return renderMode_; }

  // Forwarded to the current image; zero or null without one.
  void getImageSize(int& width, int& height) const;
  void getBufferSize(int& width, int& height) const;
  unsigned char* getBufPointer() const;
  bool getUpdate() const;
  void setUpdate(bool flag);
  unsigned int getTexID() const;
  void setTexID(unsigned int id);

  // The factors that take image-relative coordinates into the buffer (image width / buffer
  // width, image height / buffer height). False, with both 0, when there is nothing to draw: no
  // image, or a buffer smaller than 64 x 64.
  bool getBufferScale(double& ru, double& rv) const;

 protected:
  nq_Texture(int kind, nq_Image* image);
  // The state every kind's init starts from.
  void initBase();
  nq_Image& ownImage() { return ownImage_; }

 private:
  nq_Image* image_ = nullptr;
  nq_Image ownImage_;
  int textureMode_ = NQ_TEXTURE_MODULATE;
  int renderMode_ = NQ_TEXREND_NEAREST;
  nq_Palette palette_;
};
