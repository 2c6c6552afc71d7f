#pragma once

#include <cstdint>

#include <nq/shape/Attribute.h>

// Kind codes of the topology elements.
enum nq_TopologyType : std::uint8_t {
  NQ_TOPO_VERTEX = 1,
  NQ_TOPO_HALF = 2,
  NQ_TOPO_EDGE = 3,
  NQ_TOPO_LOOP = 4,
  NQ_TOPO_UNINIT = 255
};

// Common base of the four topology elements: an identifier unique within its kind in one store
// (an element with ID n sits in slot n - 1), -1 while the element is not in use, and keyed
// attributes.
class nq_Topology : public nq_Attribute {
 public:
  nq_Topology() = default;
  ~nq_Topology() override = default;

  int getID() const { return id_; }
  // Any value not greater than 0 is stored as -1.
  void setID(int id) { id_ = id > 0 ? id : -1; }
  std::uint8_t getType() const { return type_; }
  bool isUsed() const { return id_ > 0; }

 protected:
  // Sets ID and type again and drops the attributes (a recycled slot starts clean).
  void initTopology(int id, nq_TopologyType type) {
    setID(id);
    type_ = type;
    clearAllAttr();
  }

 private:
  int id_ = -1;
  std::uint8_t type_ = NQ_TOPO_UNINIT;
};

// Material of a vertex, edge or loop: an index into the shape's palette (-1 none) and a mode
// (0 not drawn, 1 palette entry when the index is valid, else the model's material).
class nq_TopologyMaterial {
 public:
  int getMaterialID() const { return materialID_; }
  void setMaterialID(int id) { materialID_ = id; }
  std::uint8_t getMaterialMode() const { return materialMode_; }
  void setMaterialMode(std::uint8_t mode) { materialMode_ = mode; }

 protected:
  void copyMaterial(const nq_TopologyMaterial& other) {
    materialID_ = other.materialID_;
    materialMode_ = other.materialMode_;
  }

 private:
  int materialID_ = -1;
  std::uint8_t materialMode_ = 1;
};
