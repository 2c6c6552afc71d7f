#pragma once

#include <cstdint>
#include <vector>

#include <nq/math/Vector.h>
#include <nq/solid/Topology.h>

class nq_Half;
class nq_Vertex;

// A face, bounded by one cycle of halves walked by next from its one half. It caches its normal
// and its triangulation until it is marked dirty.
class nq_Loop : public nq_Topology, public nq_TopologyMaterial {
 public:
  explicit nq_Loop(int id = -1);

  // A recycled loop gets its new ID and forgets its cached geometry (the normal error
  // included); material, skip value and tessellate mode stay, so that a loop recreated by undo
  // keeps them.
  void Init(int id);

  nq_Half* getOneHalf() const { return oneHalf_; }
  void setOneHalf(nq_Half* h) { oneHalf_ = h; }

  // The unit normal by the right-hand rule of the cycle, null when it cannot be computed (then
  // reported once: the loop keeps answering null until it is re-initialised).
  const nq_Vector* getNormal();
  // Computes and stores the normal; reports and returns false for a degenerate cycle.
  bool SetNormal();
  bool isNormalDefined() const { return normalFlag_ != 0; }
  bool isNormalError() const { return normalError_ != 0; }
  // The geometry changed: normal and triangulation are computed again on request.
  void setDirty() { normalFlag_ = tessellated_ = 0; }

  // Triangulation by ear cutting (only in tessellate mode 1 with a normal). On failure the mode
  // drops to 0 and both lists are emptied.
  void MakeTesselateData();
  // Triangulates when needed; true when there are triangles.
  bool getTesselateData();
  bool isTesselated() const { return tessellated_ != 0; }
  std::uint8_t getTesselateMode() const { return tessellateMode_; }
  void setTesselateMode(std::uint8_t mode) { tessellateMode_ = mode; }
  // The cycle's vertices and the triangles as index triples into that list.
  const std::vector<nq_Vertex*>& getVertexList() const { return vertexList_; }
  const std::vector<int>& getTriangleList() const { return triangleList_; }

  int getSkip() const { return skip_; }
  void setSkip(int skip) { skip_ = skip; }

  // For a triangle loop and the segment p-q: 0 the segment crosses from the front, 1 from the
  // back, 2 the hit lies on the triangle's border, 3 at an end of the segment, 4 no hit, 5 not a
  // triangle or no normal. uvt receives (u, v, t) of the hit when given.
  int crossSegment(const nq_Vector& p, const nq_Vector& q, nq_Vector* uvt = nullptr);

  // The cycle from the one half bounds this loop with consistent links; stops at the first
  // failure, which it reports. At most maxSteps halves are walked (a broken cycle ends there).
  bool Check(int maxSteps = 1 << 30) const;
  void Print() const;

  // Material, one half (resolved by the store), normal and normal flag of another loop.
  void copyFields(const nq_Loop& other);

 private:
  bool earCut(const nq_Vector& normal);

  nq_Half* oneHalf_ = nullptr;
  nq_Vector normal_;
  std::uint8_t normalFlag_ = 0;
  std::uint8_t normalError_ = 0;
  std::uint8_t tessellated_ = 0;
  std::uint8_t tessellateMode_ = 1;
  int skip_ = 0;
  std::vector<nq_Vertex*> vertexList_;
  std::vector<int> triangleList_;
};
