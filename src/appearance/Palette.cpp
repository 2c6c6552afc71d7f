#include <nq/appearance/Palette.h>

#include <new>
#include <stdexcept>

#include <nq/base/Error.h>

const nq_Material& nq_Palette::getMaterial(int index) const {
  // The result is a reference: one into the list can dangle once the list grows or is cleared.
  if (index < 0 || index >= getSize()) return DefaultMaterial;
  return materials_[static_cast<size_t>(index)];
}

void nq_Palette::setPalette(const nq_Material& material, int index) {
  if (index < 0) return;
  if (index < getSize()) {
    materials_[static_cast<size_t>(index)] = material;
    return;
  }
  // An absurd index (from a damaged file, say) must not throw out of the toolkit.
  const size_t oldSize = materials_.size();
  try {
    // With 2 entries and index 5, this pads slots 2 to 4 and push_back fills slot 5, giving size
    // 6.
    materials_.resize(static_cast<size_t>(index));
    materials_.push_back(material);
  } catch (const std::bad_alloc&) {
    // Drops the padding if resize succeeded but push_back failed.
    materials_.resize(oldSize);
  } catch (const std::length_error&) {
    materials_.resize(oldSize);
  }
}

void nq_Palette::resize(int n) {
  if (n < 0) {
    nq_ReportError("nq_Palette", "resize", 1, "Size Error.");
    return;
  }
  try {
    materials_.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    nq_ReportError("nq_Palette", "resize", 2, "Memory Error.");
  } catch (const std::length_error&) {
    nq_ReportError("nq_Palette", "resize", 2, "Memory Error.");
  }
}

void nq_Palette::clearMaterial() {
  materials_.clear();
  // As an index, -1 makes getMaterial fall back to DefaultMaterial.
  thisColorID_ = -1;
}

void nq_Palette::Print(int tabs, const std::string& tag) const {
  const std::string prefix(tabs > 0 ? tabs : 0, '\t');
  if (tag.empty()) {
    nq_PrintError("%sMatAdmin {", prefix.c_str());
  } else {
    nq_PrintError("%sMatAdmin[%s] = {", prefix.c_str(), tag.c_str());
  }
  nq_PrintError("%s\tthisColorID = %d;", prefix.c_str(), thisColorID_);
  for (size_t i = 0; i < materials_.size(); ++i) {
    materials_[i].Print(tabs + 1, "PAL" + std::to_string(i));
  }
  nq_PrintError("%s\tColID = {", prefix.c_str());
  nq_PrintError("%s\t}", prefix.c_str());
  nq_PrintError("%s}", prefix.c_str());
}
