#include <nq/solid/SolidBase.h>

#include <nq/solid/IFSetHandle.h>

nq_SolidBase::~nq_SolidBase() = default;

void nq_SolidBase::clearAllCaches() { clearDrawCache(); }

bool nq_SolidBase::makeIFSet(const std::vector<nq_Vector>* positions,
                             const std::vector<std::vector<int>>* faces,
                             const std::vector<int>* materials, int closed) {
  nq_DataBase* db = getDataBase();
  if (!db || !positions || !faces) return false;
  clearShape();
  nq_IFSetHandle handle(db);
  const bool ok = handle.convert(*positions, *faces, closed != 0);
  rebuildDrawCache();
  if (!ok) return false;
  if (materials && getPaletteSize() > 0) {
    const int n = static_cast<int>(materials->size());
    for (int i = 0; i < n; ++i) {
      if (nq_Loop* l = GetLData(i + 1)) l->setMaterialID((*materials)[static_cast<size_t>(i)]);
    }
  }
  return true;
}

bool nq_SolidBase::makeIFSet(const std::vector<nq_Vector>& positions,
                             const std::vector<std::vector<int>>& faces, int base,
                             const std::vector<int>* materials, int closed) {
  std::vector<std::vector<int>> shifted(faces);
  for (std::vector<int>& face : shifted) {
    for (int& index : face) index += 1 - base;
  }
  return makeIFSet(&positions, &shifted, materials, closed);
}
