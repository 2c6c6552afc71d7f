#include <nq/image/Texture.h>

#include <nq/appearance/Color.h>

bool operator==(const nq_TexCoord& a, const nq_TexCoord& b) {
  // A difference of 5e-7 in s alone squares to 2.5e-13 and counts as equal; 2e-6 gives 4e-12 and
  // does not. Closeness is not transitive, so a chain of equal neighbours may have unequal ends.
  const float ds = a.s - b.s;
  const float dt = a.t - b.t;
  return static_cast<double>(ds) * ds + static_cast<double>(dt) * dt < 1e-12;
}

nq_Texture::nq_Texture(int kind, nq_Image* image) : nq_Shape(kind) {
  setPaletteData(&palette_);
  initBase();
  // Has to come after initBase, which sets image_ to null.
  image_ = image;
}

nq_Texture::~nq_Texture() = default;

void nq_Texture::initBase() {
  image_ = nullptr;
  clearMaterial();
  clearAllAttr();
  textureMode_ = NQ_TEXTURE_MODULATE;
  setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  renderMode_ = NQ_TEXREND_NEAREST;
}

bool nq_Texture::readBMP(const std::string& fileName) {
  // Switched before reading, so a failed read also leaves the own image current instead of an
  // outside one; the other loaders do the same.
  image_ = &ownImage_;
  return ownImage_.readBMP(fileName);
}

bool nq_Texture::readPNG(const std::string& fileName) {
  image_ = &ownImage_;
  return ownImage_.readPNG(fileName);
}

bool nq_Texture::readJPG(const std::string& fileName) {
  image_ = &ownImage_;
  return ownImage_.readJPG(fileName);
}

bool nq_Texture::setBMPData(const unsigned char* data, std::size_t size) {
  image_ = &ownImage_;
  return ownImage_.readBMPData(data, size);
}

bool nq_Texture::setPNGData(const unsigned char* data, std::size_t size) {
  image_ = &ownImage_;
  return ownImage_.readPNGData(data, size);
}

namespace {

// The 1e-8 lifts components that are a hair below an exact step, such as 0.2f * 255.
int toByte(double component) { return static_cast<int>((component + 1e-8) * 255.0); }

}  // namespace

bool nq_Texture::fillColor(const nq_Color& color) {
  // toByte truncates, so 0.5 becomes 127 and 1.0 becomes 255; 1.01 becomes 257, which the integer
  // overload rejects.
  return fillColor(toByte(color.getR()), toByte(color.getG()), toByte(color.getB()),
                   toByte(color.getA()));
}

bool nq_Texture::fillColor(int r, int g, int b, int a) {
  const unsigned int limit = 255;
  // The cast turns a negative component into a huge value, -1 into 4294967295, so one comparison
  // covers both ends of the range.
  if (static_cast<unsigned int>(r) > limit || static_cast<unsigned int>(g) > limit ||
      static_cast<unsigned int>(b) > limit || static_cast<unsigned int>(a) > limit) {
    return false;
  }
  if (image_ == nullptr) return false;
  return image_->fillColor(r, g, b, a);
}

void nq_Texture::getImageSize(int& width, int& height) const {
  width = image_ ? image_->getWidth() : 0;
  height = image_ ? image_->getHeight() : 0;
}

void nq_Texture::getBufferSize(int& width, int& height) const {
  width = image_ ? image_->getBufWidth() : 0;
  height = image_ ? image_->getBufHeight() : 0;
}

unsigned char* nq_Texture::getBufPointer() const {
  return image_ ? image_->getBufPointer() : nullptr;
}

bool nq_Texture::getUpdate() const { return image_ ? image_->getUpdate() : false; }

void nq_Texture::setUpdate(bool flag) {
  if (image_) image_->setUpdate(flag);
}

unsigned int nq_Texture::getTexID() const { return image_ ? image_->getTexID() : 0; }

void nq_Texture::setTexID(unsigned int id) {
  if (image_) image_->setTexID(id);
}

bool nq_Texture::getBufferScale(double& ru, double& rv) const {
  ru = rv = 0.0;
  if (image_ == nullptr) return false;
  const int bufWidth = image_->getBufWidth();
  const int bufHeight = image_->getBufHeight();
  // This also keeps the divisions below from meeting a zero size.
  if (bufWidth < NQ_TEXTURE_MIN_BUFFER || bufHeight < NQ_TEXTURE_MIN_BUFFER) return false;
  ru = static_cast<double>(image_->getWidth()) / bufWidth;
  rv = static_cast<double>(image_->getHeight()) / bufHeight;
  return true;
}
