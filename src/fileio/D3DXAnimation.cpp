#include <nq/fileio/D3DXAnimation.h>

#include <algorithm>
#include <cmath>

#include <nq/model/Tree.h>

namespace {

constexpr double kKeyTolerance = 1e-8;

// The segment of `times` around t: i0 and i1 (equal at the ends) and the fraction between.
void findSegment(const std::vector<double>& times, double t, std::size_t& i0, std::size_t& i1,
                 double& f) {
  f = 0.0;
  if (t < times.front() + kKeyTolerance) {
    i0 = i1 = 0;
  } else if (t > times.back() - kKeyTolerance) {
    i0 = i1 = times.size() - 1;
  } else {
    i1 = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    i0 = i1 - 1;
    const double span = times[i1] - times[i0];
    f = span > 0.0 ? (t - times[i0]) / span : 0.0;
  }
}

nq_Vector mix(const nq_Vector& a, const nq_Vector& b, double f) { return a * (1.0 - f) + b * f; }

}  // namespace

nq_Matrix nq_D3DXFrameAnimation::evaluate(double t) const {
  std::size_t i0 = 0;
  std::size_t i1 = 0;
  double f = 0.0;
  nq_Matrix result;
  if (!translationTimes.empty()) {
    findSegment(translationTimes, t, i0, i1, f);
    result.setTranslation(mix(translations[i0], translations[i1], f));
  }
  if (!rotationTimes.empty()) {
    findSegment(rotationTimes, t, i0, i1, f);
    const nq_Quaternion q = i0 == i1 ? rotations[i0] : slerp(rotations[i0], rotations[i1], f);
    result = result * q.toMatrix();
  }
  if (!scaleTimes.empty()) {
    findSegment(scaleTimes, t, i0, i1, f);
    nq_Matrix s;
    s.setScaling(mix(scales[i0], scales[i1], f));
    result = result * s;
  }
  return result;
}

double nq_D3DXFrameAnimation::getStartTime() const {
  // A channel without keys does not hold the start back; with no keys at all there is none.
  const std::vector<double>* channels[] = {&rotationTimes, &scaleTimes, &translationTimes};
  double start = -1.0;
  bool found = false;
  for (const std::vector<double>* times : channels) {
    if (times->empty()) continue;
    if (found && std::fabs(times->front() - start) > kKeyTolerance) return -1.0;
    start = times->front();
    found = true;
  }
  return start;
}

nq_D3DXAnimation::nq_D3DXAnimation() = default;
nq_D3DXAnimation::~nq_D3DXAnimation() = default;

nq_D3DXFrame* nq_D3DXAnimation::getFrame(int i) {
  return i >= 0 && i < getFrameNum() ? &frames_[i] : nullptr;
}

const nq_D3DXFrame* nq_D3DXAnimation::getFrame(int i) const {
  return i >= 0 && i < getFrameNum() ? &frames_[i] : nullptr;
}

int nq_D3DXAnimation::findFrame(const std::string& name) const {
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    if (frames_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool nq_D3DXAnimation::setPreMatrix(int frame, const nq_Matrix* matrix) {
  nq_D3DXFrame* bone = getFrame(frame);
  if (!bone) return false;
  bone->hasPreMatrix = matrix != nullptr;
  if (matrix) bone->preMatrix = *matrix;
  return true;
}

int nq_D3DXAnimation::addFrame(const std::string& name, int parent, const nq_Matrix& base) {
  nq_D3DXFrame frame;
  frame.name = name;
  frame.parent = parent;
  frame.baseMatrix = base;
  frame.localMatrix = base;
  frames_.push_back(std::move(frame));
  return getFrameNum() - 1;
}

nq_D3DXFrameAnimation& nq_D3DXAnimation::addFrameAnimation() {
  animations_.emplace_back();
  return animations_.back();
}

void nq_D3DXAnimation::addSkinData(nq_D3DXSkinData skin) { skins_.push_back(std::move(skin)); }

void nq_D3DXAnimation::setChunkTree(std::unique_ptr<nq_Tree> tree) { tree_ = std::move(tree); }

void nq_D3DXAnimation::link(int vertexCount) {
  for (std::size_t a = 0; a < animations_.size(); ++a) {
    const int bone = findFrame(animations_[a].boneName);
    if (bone >= 0) frames_[bone].animation = static_cast<int>(a);
  }
  skinMap_.assign(static_cast<std::size_t>(vertexCount), {});
  for (std::size_t s = 0; s < skins_.size(); ++s) {
    const int bone = findFrame(skins_[s].boneName);
    if (bone < 0) continue;
    frames_[bone].skin = static_cast<int>(s);
    const nq_D3DXSkinData& skin = skins_[s];
    for (std::size_t k = 0; k < skin.vertices.size() && k < skin.weights.size(); ++k) {
      const int vertex = skin.vertices[k];
      if (vertex < 0 || vertex >= vertexCount) break;
      if (skin.weights[k] > 1e-8) skinMap_[vertex].push_back({bone, skin.weights[k]});
    }
  }
  setTime(-1.0);
}

void nq_D3DXAnimation::swap(nq_D3DXAnimation& other) {
  frames_.swap(other.frames_);
  animations_.swap(other.animations_);
  skins_.swap(other.skins_);
  skinMap_.swap(other.skinMap_);
  tree_.swap(other.tree_);
}

void nq_D3DXAnimation::setTime(double t) {
  nq_IFSAnimation::setTime(t);
  for (nq_D3DXFrame& bone : frames_) {
    const nq_D3DXFrameAnimation* animation =
        bone.animation >= 0 ? &animations_[bone.animation] : nullptr;
    const double start = animation ? animation->getStartTime() : -1.0;
    if (start < -kKeyTolerance || t < start - kKeyTolerance) {
      bone.localMatrix = bone.baseMatrix;
    } else {
      bone.localMatrix = animation->evaluate(t);
      if (bone.hasPreMatrix) bone.localMatrix = bone.preMatrix * bone.localMatrix;
    }
    // Parents come first, so the parent's combined matrix is already posed.
    bone.combinedMatrix =
        bone.parent >= 0 ? frames_[bone.parent].combinedMatrix * bone.localMatrix : bone.localMatrix;
    bone.skinMatrix = bone.skin >= 0 ? bone.combinedMatrix * skins_[bone.skin].offset
                                     : bone.combinedMatrix;
  }
}

nq_Vector nq_D3DXAnimation::getSkinnedPosition(int vertex, const nq_Vector& rest) const {
  if (vertex < 0 || static_cast<std::size_t>(vertex) >= skinMap_.size()) return nq_Vector();
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  for (const nq_D3DXSkinMap& entry : skinMap_[vertex]) {
    const nq_Matrix& m = frames_[entry.bone].skinMatrix;
    x += entry.weight * (m[0][0] * rest.x + m[0][1] * rest.y + m[0][2] * rest.z + m[0][3]);
    y += entry.weight * (m[1][0] * rest.x + m[1][1] * rest.y + m[1][2] * rest.z + m[1][3]);
    z += entry.weight * (m[2][0] * rest.x + m[2][1] * rest.y + m[2][2] * rest.z + m[2][3]);
  }
  return nq_Vector(x, y, z);
}
