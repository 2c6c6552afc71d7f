#include <nq/image/IFSTexture.h>

#include <new>
#include <utility>

#include <nq/base/Error.h>
#include <nq/shape/IndexFaceSet.h>

nq_IFSTexture::nq_IFSTexture(nq_Image* image)
    : nq_Texture(NQ_OBJ_IFS_TEXTURE, image), mesh_(std::make_unique<nq_IndexFaceSet>()) {}

nq_IFSTexture::~nq_IFSTexture() = default;

void nq_IFSTexture::init() {
  initBase();
  coords_.clear();
  splitLists_.clear();
}

bool nq_IFSTexture::setTextureCoord(int face, int corner, const nq_TexCoord& coord) {
  double ru = 0.0;
  double rv = 0.0;
  // With ru = 0.75, an s of 1.0 is stored as 0.75.
  if (!getBufferScale(ru, rv)) return false;
  const int vertex = mesh_->getFaceData(face, corner);
  if (vertex < 0) return false;
  // Grows just far enough for this vertex: writing vertex 7 into 3 entries makes 8, and the
  // skipped ones hold default coordinates.
  if (static_cast<std::size_t>(vertex) >= coords_.size()) {
    try {
      coords_.resize(static_cast<std::size_t>(vertex) + 1);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  coords_[vertex].s = static_cast<float>(coord.s * ru);
  coords_[vertex].t = static_cast<float>(coord.t * rv);
  return true;
}

nq_TexCoord nq_IFSTexture::getTextureCoord(int face, int corner) const {
  // An unbuilt mesh answers a default coordinate quietly; a bad corner of a built one is reported.
  if (mesh_->getFaceType() == NQ_IF_NONE) return nq_TexCoord();
  const int vertex = mesh_->getFaceData(face, corner);
  if (vertex < 0) {
    nq_ReportError("nq_IFSTexture", "getTextureCoord", 1, "Face ID Error.");
    return nq_TexCoord();
  }
  if (static_cast<std::size_t>(vertex) >= coords_.size()) return nq_TexCoord();
  return coords_[vertex];
}

void nq_IFSTexture::joinSplitNormals() {
  const int count = static_cast<int>(splitLists_.size());
  for (int v = 0; v < count; ++v) {
    const std::vector<int>& copies = splitLists_[v];
    if (copies.empty()) continue;
    // The sum is completed before any normal is written. For example, (1, 0, 0) and (0, 1, 0) both
    // become about (0.707, 0.707, 0).
    nq_Vector sum = mesh_->getVNorm(v);
    for (int copy : copies) sum += mesh_->getVNorm(copy);
    // Opposite normals cancel out; each vertex then keeps its own rather than a null normal.
    if (!sum.normalize()) continue;
    mesh_->setVNorm(v, sum);
    for (int copy : copies) mesh_->setVNorm(copy, sum);
  }
}

bool nq_IFSTexture::moveVPosition(int vertex, const nq_Vector& position, int base) {
  // The wider type keeps the subtraction from overflowing; vertex 1 with base 1 gives index 0.
  const long long index = static_cast<long long>(vertex) - base;
  if (index < 0 || index >= static_cast<long long>(splitLists_.size())) return false;
  // The index and the copies are already 0-based, hence base 0. A later failure does not undo
  // moves already made.
  if (!mesh_->moveVPosition(static_cast<int>(index), position, 0)) return false;
  for (int copy : splitLists_[static_cast<std::size_t>(index)]) {
    if (!mesh_->moveVPosition(copy, position, 0)) return false;
  }
  return true;
}

bool nq_IFSTexture::moveVPosition(int vertex, double x, double y, double z, int base) {
  return moveVPosition(vertex, nq_Vector(x, y, z), base);
}

bool nq_IFSTexture::moveVPosition(int vertex, const double* position, int base) {
  if (position == nullptr) return false;
  return moveVPosition(vertex, nq_Vector(position[0], position[1], position[2]), base);
}

void nq_IFSTexture::setAnimationTime(double time) { mesh_->setAnimationTime(time); }

void nq_IFSTexture::setAnimation(std::unique_ptr<nq_IFSAnimation> animation) {
  mesh_->setAnimation(std::move(animation));
}

nq_IFSAnimation* nq_IFSTexture::getAnimation() { return mesh_->getAnimation(); }

void nq_IFSTexture::copyTexture(nq_IFSTexture* other) {
  if (other == nullptr || other == this) return;
  mesh_->cloneShape(other->mesh_.get());
  // An own image is copied by content, since pointing at the other object's member would tie this
  // texture to its lifetime. An outside image is shared instead.
  if (other->getImage() == other->getOwnImage()) {
    ownImage() = *other->getOwnImage();
    setImage(&ownImage());
  } else {
    setImage(other->getImage());
  }
  // The coordinates are already scaled, so they are copied as they stand.
  coords_ = other->coords_;
  splitLists_ = other->splitLists_;
}
