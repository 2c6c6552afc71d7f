#pragma once

#include <cstdint>
#include <memory>

#include <nq/math/Vector.h>
#include <nq/solid/Topology.h>

class nq_Half;

// A vertex: a position, the cached vertex normal and one half leaving it (null while isolated).
class nq_Vertex : public nq_Topology, public nq_TopologyMaterial {
 public:
  explicit nq_Vertex(int id = -1) { Init(id); }

  // New ID and type; draw size, one half, normal and both normal flags reset. The position
  // stays.
  void Init(int id);

  const nq_Vector& getPosition() const { return position_; }
  void setPosition(const nq_Vector& p) { position_ = p; }
  nq_Half* getOneHalf() const { return oneHalf_; }
  void setOneHalf(nq_Half* h) { oneHalf_ = h; }

  // Negative means the shape's point size applies; stored as -1.
  double getDrawSize() const { return drawSize_; }
  void setDrawSize(double size) { drawSize_ = size < 0.0 ? -1.0 : size; }

  // The normal averaged from the loops around the vertex, computed on first need after the
  // vertex was marked dirty. The value form gives (0, 0, 1) when none was ever stored; the
  // pointer form may be null.
  nq_Vector getNormal();
  const nq_Vector* getNormalPtr();
  bool isNormalDefined() const { return normalDefined_ != 0; }
  bool isNormalFailed() const { return normalFailed_ != 0; }
  // The geometry around the vertex changed: the normal is computed again on request.
  void setDirty() { normalDefined_ = normalFailed_ = 0; }

  // The one half leaves this vertex; reports a failure.
  bool Check() const;
  void Print() const;

  // Position, normal (as a value of its own), normal flags, material and draw size of another
  // vertex; links are resolved by the store.
  void copyFields(const nq_Vertex& other);

 private:
  void computeNormal();

  nq_Vector position_;
  std::unique_ptr<nq_Vector> normal_;
  std::uint8_t normalDefined_ = 0;
  std::uint8_t normalFailed_ = 0;
  nq_Half* oneHalf_ = nullptr;
  double drawSize_ = -1.0;
};
