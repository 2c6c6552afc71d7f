#include <nq/solid/Solid.h>

#include <nq/base/Error.h>
#include <nq/shape/FileFormats.h>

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
  clearHistory();
  clearAllAttr();
  if (clearMaterials) clearMaterial();
  clearAllCaches();
}

void nq_Solid::cloneShape(const nq_Solid* other) {
  if (!other || other == this) return;
  store_.copy(other->store_);
  clearHistory();
  clearAllCaches();
}

bool nq_Solid::compareShape(const nq_Solid* other) const {
  return other && store_.compare(other->store_);
}

bool nq_Solid::checkDB() const { return store_.Check(); }

bool nq_Solid::writeData(std::FILE* file, int mode) {
  auto entry = nq_GetFileFormats().writeSolidData;
  return entry ? entry(*this, file, mode) : notSupported("writeData");
}

bool nq_Solid::writeData(const std::string& fileName, int mode) {
  auto entry = nq_GetFileFormats().writeSolidDataFile;
  return entry ? entry(*this, fileName, mode) : notSupported("writeData");
}

bool nq_Solid::readData(std::FILE* file, int mode, int sizeFlag) {
  auto entry = nq_GetFileFormats().readSolidData;
  if (!entry) return notSupported("readData");
  return finishRead(entry(*this, file, mode, sizeFlag));
}

bool nq_Solid::readData(const std::string& fileName, int, int sizeFlag) {
  auto entry = nq_GetFileFormats().readSolidDataFile;
  if (!entry) return notSupported("readData");
  return finishRead(entry(*this, fileName, sizeFlag));
}

// The store was filled behind the operations' backs: the caches follow it from scratch. A read
// that failed leaves no half-read solid behind.
bool nq_Solid::finishRead(bool ok) {
  if (!ok) store_.AllClear();
  clearHistory();
  clearAllCaches();
  return ok;
}

bool nq_Solid::readMQOData(const std::string& buffer, const std::string& objectName,
                           int materialIndex, bool uvSplit, bool materialMode) {
  auto entry = nq_GetFileFormats().readMQOData;
  return entry ? entry(*this, buffer, objectName, materialIndex, uvSplit, materialMode)
               : notSupported("readMQOData");
}

bool nq_Solid::readD3DXFile(const std::string& fileName, int materialIndex) {
  auto entry = nq_GetFileFormats().readD3DX;
  return entry ? entry(*this, fileName, materialIndex) : notSupported("readD3DXFile");
}

bool nq_Solid::writeMQOFile(const std::string& fileName) {
  auto entry = nq_GetFileFormats().writeMQO;
  return entry ? entry(*this, fileName) : notSupported("writeMQOFile");
}
