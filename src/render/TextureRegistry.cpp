#include <nq/render/TextureRegistry.h>

#include <GL/gl.h>

#include <cstddef>
#include <cstring>
#include <unordered_map>

#include <nq/image/Image.h>

namespace nq_TextureRegistry {
namespace {

struct Registry {
  std::vector<unsigned int> names;
  std::vector<nq_Image*> images;
  // Slot of each registered image, so a release finds its entry without a scan.
  std::unordered_map<const nq_Image*, std::size_t> slotOf;
  // Zeroed slots, reused by the next upload so that the lists do not grow with every image
  // that comes and goes.
  std::vector<std::size_t> freeSlots;
  long long bytes = 0;
  Stats stats;
  // Rows of a partial update, kept between updates.
  std::vector<unsigned char> scratch;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

long long bufferBytes(const nq_Image* image) {
  return static_cast<long long>(image->getBufWidth()) * image->getBufHeight() * 4;
}

// Zeroes the image's entry and takes its memory off the counter; the texture object itself is
// the caller's business. Returns the name the entry held, 0 when the image had none.
unsigned int forget(const nq_Image* image, long long bytes) {
  Registry& r = registry();
  auto it = r.slotOf.find(image);
  if (it == r.slotOf.end()) return 0;
  const std::size_t slot = it->second;
  const unsigned int name = r.names[slot];
  r.names[slot] = 0;
  r.images[slot] = nullptr;
  r.slotOf.erase(it);
  r.freeSlots.push_back(slot);
  r.bytes -= bytes;
  return name;
}

void remember(unsigned int name, nq_Image* image) {
  Registry& r = registry();
  std::size_t slot;
  if (!r.freeSlots.empty()) {
    slot = r.freeSlots.back();
    r.freeSlots.pop_back();
    r.names[slot] = name;
    r.images[slot] = image;
  } else {
    slot = r.names.size();
    r.names.push_back(name);
    r.images.push_back(image);
  }
  r.slotOf[image] = slot;
  r.bytes += bufferBytes(image);
}

void setFilters(int renderMode) {
  if (renderMode == 0) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  } else if (renderMode == 1) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

void sendWhole(const nq_Image* image, bool create) {
  const int w = image->getBufWidth();
  const int h = image->getBufHeight();
  if (create) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->getBufPointer());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                    image->getBufPointer());
  }
}

// Sends the rectangle (x, y from the top, w, h) of the image. The buffer holds the image
// bottom row first, so the rectangle's rows are gathered from its lowest row upwards.
void sendArea(const nq_Image* image, int x, int y, int w, int h) {
  Registry& r = registry();
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  r.scratch.resize(rowBytes * h);
  const int firstRow = image->getHeight() - y - h;
  const unsigned char* source = image->getBufPointer();
  for (int i = 0; i < h; ++i) {
    const std::size_t row = static_cast<std::size_t>(firstRow + i);
    const std::size_t from = (row * image->getBufWidth() + x) * 4;
    std::memcpy(r.scratch.data() + rowBytes * i, source + from, rowBytes);
  }
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, firstRow, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                  r.scratch.data());
  Stats& s = r.stats;
  ++s.partialUpdates;
  s.lastArea[0] = x;
  s.lastArea[1] = firstRow;
  s.lastArea[2] = w;
  s.lastArea[3] = h;
}

}  // namespace

unsigned int upload(nq_Image* image, int renderMode) {
  if (nq_GetImageReleaseHook() != &releaseImage) nq_SetImageReleaseHook(&releaseImage);
  // An entry left from a texture object that no longer exists (it failed glIsTexture) would
  // keep a second pointer to this image; drop it together with its memory.
  forget(image, bufferBytes(image));
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  setFilters(renderMode);
  sendWhole(image, true);
  image->setTexID(name);
  image->setUpdate(false);
  remember(name, image);
  ++registry().stats.uploads;
  return name;
}

void update(nq_Image* image) {
  Registry& r = registry();
  glBindTexture(GL_TEXTURE_2D, image->getTexID());
  GLint width = 0;
  GLint height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  if (width == image->getBufWidth() && height == image->getBufHeight()) {
    int x, y, w, h;
    image->getUpdateArea(x, y, w, h);
    const bool inside = x >= 0 && y >= 0 && w <= image->getWidth() - x &&
                        h <= image->getHeight() - y;
    if (w <= 0 || h <= 0 || !inside) {
      sendWhole(image, false);
      ++r.stats.fullUpdates;
    } else {
      sendArea(image, x, y, w, h);
    }
  } else {
    sendWhole(image, true);
    ++r.stats.fullUpdates;
    if (r.slotOf.count(image) != 0) {
      r.bytes += bufferBytes(image) - static_cast<long long>(width) * height * 4;
    }
  }
  image->setUpdate(false);
}

void releaseImage(nq_Image* image) {
  if (image == nullptr) return;
  // Forgotten first: clearing the image's name below tells this hook again, which then finds
  // nothing to do.
  const unsigned int name = forget(image, bufferBytes(image));
  if (name == 0) return;
  glDeleteTextures(1, &name);
  image->setTexID(0);
  image->setUpdate(false);
}

void releaseAll() {
  Registry& r = registry();
  if (!r.names.empty()) glDeleteTextures(static_cast<GLsizei>(r.names.size()), r.names.data());
  // Emptied before the images' names are cleared, which tells releaseImage (nothing left to do).
  std::vector<nq_Image*> images;
  images.swap(r.images);
  r.names.clear();
  r.slotOf.clear();
  r.freeSlots.clear();
  r.bytes = 0;
  for (nq_Image* image : images) {
    if (image == nullptr) continue;
    image->setTexID(0);
    image->setUpdate(false);
  }
}

long long getMemory() { return registry().bytes; }
const std::vector<unsigned int>& getNames() { return registry().names; }
const std::vector<nq_Image*>& getImages() { return registry().images; }
const Stats& getStats() { return registry().stats; }

}  // namespace nq_TextureRegistry
