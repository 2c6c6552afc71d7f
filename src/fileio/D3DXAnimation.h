#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nq/math/Matrix.h>
#include <nq/math/Quaternion.h>
#include <nq/math/Vector.h>
#include <nq/shape/IFSAnimation.h>

class nq_Tree;

// The key-frame animation of one bone: rotation (quaternion), scale and translation keys, each
// channel with its own key times. Key times never decrease.
class nq_D3DXFrameAnimation {
 public:
  std::vector<double> rotationTimes;
  std::vector<nq_Quaternion> rotations;
  std::vector<double> scaleTimes;
  std::vector<nq_Vector> scales;
  std::vector<double> translationTimes;
  std::vector<nq_Vector> translations;
  // The bone named in the file ("{ name }"); empty when none was named.
  std::string boneName;

  // T x R x S at time t: before the first key the first, after the last the last, between
  // two keys interpolated (slerp for the rotation); a channel without keys is the identity.
  nq_Matrix evaluate(double t) const;
  // The first key time when the three channels start together (within 1e-8), else -1.
  double getStartTime() const;
};

// Skin weights of one bone: vertices, their weights and the bone's offset matrix (from the
// mesh's space into the bone's).
class nq_D3DXSkinData {
 public:
  std::string boneName;
  std::vector<int> vertices;
  std::vector<double> weights;
  nq_Matrix offset;
};

// One bone's share of a vertex.
struct nq_D3DXSkinMap {
  int bone = -1;
  double weight = -1.0;
};

// A bone: a frame of the file's frame tree.
class nq_D3DXFrame {
 public:
  std::string name;
  int parent = -1;  // index of the enclosing frame, -1 at the top
  nq_Matrix baseMatrix;      // FrameTransformMatrix
  nq_Matrix localMatrix;     // posed, relative to the parent
  nq_Matrix combinedMatrix;  // posed, through the parent chain
  nq_Matrix skinMatrix;      // combined x offset
  int animation = -1;        // index into the animation's frame animations
  int skin = -1;             // index into the animation's skin data
  bool hasPreMatrix = false;
  nq_Matrix preMatrix;  // applied before the animated local matrix
};

// Bones, their animations and skins, and the skin map of a mesh read from a DirectX file. As a
// vertex animation it poses the mesh it belongs to: setTime evaluates every bone, and a
// vertex's skinned position is the weighted sum of its bones' skin matrices applied to it.
//
// A bone's combined matrix is its parent's combined matrix times its own local matrix, so a
// posed parent carries its children (and their vertices) along.
class nq_D3DXAnimation : public nq_IFSAnimation {
 public:
  nq_D3DXAnimation();
  ~nq_D3DXAnimation() override;

  void setTime(double t) override;
  nq_Vector getSkinnedPosition(int vertex, const nq_Vector& rest) const override;

  int getFrameNum() const { return static_cast<int>(frames_.size()); }
  // Null out of range.
  nq_D3DXFrame* getFrame(int i);
  const nq_D3DXFrame* getFrame(int i) const;
  // -1 when no bone has the name.
  int findFrame(const std::string& name) const;
  // Sets (or, with null, removes) the matrix applied before a bone's animated local matrix.
  bool setPreMatrix(int frame, const nq_Matrix* matrix);

  const std::vector<nq_D3DXFrameAnimation>& getFrameAnimations() const { return animations_; }
  const std::vector<nq_D3DXSkinData>& getSkinData() const { return skins_; }
  // Per vertex, the bones that move it.
  const std::vector<std::vector<nq_D3DXSkinMap>>& getSkinMapTable() const { return skinMap_; }
  // The file's chunk tree; null before a read.
  const nq_Tree* getChunkTree() const { return tree_.get(); }

  // Building, for the reader. Frames come parents first.
  int addFrame(const std::string& name, int parent, const nq_Matrix& base);
  nq_D3DXFrameAnimation& addFrameAnimation();
  void addSkinData(nq_D3DXSkinData skin);
  void setChunkTree(std::unique_ptr<nq_Tree> tree);
  // Links every animation and skin to its bone by name (unknown names stay unlinked) and fills
  // the skin map for `vertexCount` vertices; poses the rest state.
  void link(int vertexCount);
  // Exchanges everything but the current time with `other`.
  void swap(nq_D3DXAnimation& other);

 private:
  std::vector<nq_D3DXFrame> frames_;
  std::vector<nq_D3DXFrameAnimation> animations_;
  std::vector<nq_D3DXSkinData> skins_;
  std::vector<std::vector<nq_D3DXSkinMap>> skinMap_;
  std::unique_ptr<nq_Tree> tree_;
};
