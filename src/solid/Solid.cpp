#include <nq/solid/Solid.h>

#include <nq/base/Error.h>

namespace {
bool notSupported(const char* function) {
  nq_ReportError("nq_Solid", function, 1, "Format Not Supported.");
  return false;
}
}  // namespace

nq_Solid::nq_Solid() : nq_Solid(NQ_OBJ_SOLID) {}

nq_Solid::nq_Solid(int kind) : nq_SolidBase(kind) {
  setDataBase(&store_);
  setPaletteData(&palette_);
}

nq_Solid::~nq_Solid() = default;

void nq_Solid::allClear(bool clearMaterials) {
  store_.AllClear();
  clearAllAttr();
  if (clearMaterials) clearMaterial();
  clearAllCaches();
}

void nq_Solid::cloneShape(const nq_Solid* other) {
  if (!other || other == this) return;
  store_.copy(other->store_);
  clearAllCaches();
}

bool nq_Solid::compareShape(const nq_Solid* other) const {
  return other && store_.compare(other->store_);
}

bool nq_Solid::checkDB() const { return store_.Check(); }

bool nq_Solid::writeData(std::FILE*, int) { return notSupported("writeData"); }
bool nq_Solid::writeData(const std::string&, int) { return notSupported("writeData"); }
bool nq_Solid::readData(std::FILE*, int) { return notSupported("readData"); }
bool nq_Solid::readData(const std::string&, int) { return notSupported("readData"); }
bool nq_Solid::readSRFFile(const std::string&) { return notSupported("readSRFFile"); }
bool nq_Solid::readD3DXFile(const std::string&, int) { return notSupported("readD3DXFile"); }
bool nq_Solid::writeMQOFile(const std::string&) { return notSupported("writeMQOFile"); }
