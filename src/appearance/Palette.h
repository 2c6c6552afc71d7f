#pragma once

#include <string>
#include <vector>

#include <nq/appearance/Material.h>
#include <nq/base/BaseObject.h>

// An indexed list of materials with a "current" index. Look-ups never fail: an index outside
// the list yields DefaultMaterial.
class nq_Palette : public nq_BaseObject {
 public:
  nq_Palette() : nq_BaseObject(NQ_OBJ_PALETTE) {}
  nq_Palette(const nq_Palette&) = default;
  nq_Palette& operator=(const nq_Palette&) = default;
  ~nq_Palette() override = default;

  void setColorID(int id) { thisColorID_ = id; }
  int getColorID() const { return thisColorID_; }

  int getSize() const { return static_cast<int>(materials_.size()); }
  const nq_Material& getMaterial(int index) const;
  const std::vector<nq_Material>& getMaterialVector() const { return materials_; }

  void pushPalette(const nq_Material& material) { materials_.push_back(material); }
  // Overwrites the entry at index, or grows the list with default materials so that the copy
  // lands exactly at index. A negative index is ignored.
  void setPalette(const nq_Material& material, int index);
  // Truncates to n materials or pads with default ones; a negative n changes nothing.
  void resize(int n);
  void clearMaterial();

  void Print(int tabs = 0, const std::string& tag = std::string()) const;

 private:
  int thisColorID_ = -1;
  std::vector<nq_Material> materials_;
};
