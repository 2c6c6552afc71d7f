#pragma once

#include <vector>

#include <nq/shape/ParserData.h>
#include <nq/solid/Modify.h>

// Joins the topology side of a solid shape to the shape side: file readers and the mesh
// conversion hand polygon data to makeIFSet, which builds the topology of this shape's store.
class nq_SolidBase : public nq_ParserData, public nq_Modify {
 public:
  explicit nq_SolidBase(int kind) : nq_ParserData(kind) {}
  ~nq_SolidBase() override;

  // Replaces the topology with the polygons (1-based vertex IDs, as the store numbers them),
  // converted in closed mode when closed is non-zero (faces share edges), else as independent
  // polygons. With a material list and a non-empty palette, loop i + 1 takes material ID
  // materials[i]. False (and an empty store) when the conversion fails.
  bool makeIFSet(const std::vector<nq_Vector>* positions,
                 const std::vector<std::vector<int>>* faces,
                 const std::vector<int>* materials = nullptr, int closed = 1) override;
  // The same for index lists counted from base (0 for C-style lists).
  bool makeIFSet(const std::vector<nq_Vector>& positions,
                 const std::vector<std::vector<int>>& faces, int base,
                 const std::vector<int>* materials = nullptr, int closed = 1);
  // Drops the draw caches.
  void clearAllCaches() override;
};
