#include <nq/shape/ParserData.h>

#include <nq/base/Error.h>
#include <nq/shape/FileFormats.h>

namespace {

nq_FileFormats& installedFormats() {
  static nq_FileFormats formats;
  return formats;
}

bool notSupported(const char* function) {
  nq_ReportError("nq_ParserData", function, 1, "Format Not Supported.");
  return false;
}

template <typename Entry>
void take(Entry& slot, Entry entry) {
  if (entry) slot = entry;
}

}  // namespace

void nq_InstallFileFormats(const nq_FileFormats& f) {
  nq_FileFormats& to = installedFormats();
  take(to.readSMF, f.readSMF);
  take(to.readVRML, f.readVRML);
  take(to.readSTL, f.readSTL);
  take(to.readHRC, f.readHRC);
  take(to.readRDS, f.readRDS);
  take(to.readDXF, f.readDXF);
  take(to.readSRF, f.readSRF);
  take(to.readMQO, f.readMQO);
  take(to.readMQOData, f.readMQOData);
  take(to.readD3DX, f.readD3DX);
  take(to.writeVRML, f.writeVRML);
  take(to.writeVRMLAnimated, f.writeVRMLAnimated);
  take(to.writeSTL, f.writeSTL);
  take(to.writeDXF, f.writeDXF);
  take(to.writeMQO, f.writeMQO);
}

const nq_FileFormats& nq_GetFileFormats() { return installedFormats(); }

nq_ParserData::~nq_ParserData() = default;

bool nq_ParserData::readSMFFile(const std::string& fileName) {
  auto entry = nq_GetFileFormats().readSMF;
  return entry ? entry(*this, fileName) : notSupported("readSMFFile");
}

bool nq_ParserData::readVRMLFile(const std::string& fileName, bool materialMode, bool merge) {
  auto entry = nq_GetFileFormats().readVRML;
  return entry ? entry(*this, fileName, materialMode, merge) : notSupported("readVRMLFile");
}

bool nq_ParserData::readSTLFile(const std::string& fileName, bool merge) {
  auto entry = nq_GetFileFormats().readSTL;
  return entry ? entry(*this, fileName, merge) : notSupported("readSTLFile");
}

bool nq_ParserData::readHRCFile(const std::string& fileName) {
  auto entry = nq_GetFileFormats().readHRC;
  return entry ? entry(*this, fileName) : notSupported("readHRCFile");
}

bool nq_ParserData::readRDSFile(const std::string& fileName, bool merge) {
  auto entry = nq_GetFileFormats().readRDS;
  return entry ? entry(*this, fileName, merge) : notSupported("readRDSFile");
}

bool nq_ParserData::readDXFFile(const std::string& fileName, bool merge) {
  auto entry = nq_GetFileFormats().readDXF;
  return entry ? entry(*this, fileName, merge) : notSupported("readDXFFile");
}

bool nq_ParserData::readSRFFile(const std::string& fileName) {
  auto entry = nq_GetFileFormats().readSRF;
  return entry ? entry(*this, fileName) : notSupported("readSRFFile");
}

bool nq_ParserData::readMQOFile(const std::string& fileName, const std::string& objectName,
                                int materialIndex, bool uvSplit, bool materialMode) {
  auto entry = nq_GetFileFormats().readMQO;
  return entry ? entry(*this, fileName, objectName, materialIndex, uvSplit, materialMode)
               : notSupported("readMQOFile");
}

bool nq_ParserData::writeVRMLFile(const std::string& fileName, const nq_Material* material,
                                  bool splitQuads) {
  auto entry = nq_GetFileFormats().writeVRML;
  return entry ? entry(*this, fileName, material, splitQuads) : notSupported("writeVRMLFile");
}

bool nq_ParserData::writeVRMLFile(const std::string& fileName,
                                  const std::vector<double>& keyTimes,
                                  const std::vector<nq_Vector>& keyPositions,
                                  const nq_Material* material, bool splitQuads) {
  auto entry = nq_GetFileFormats().writeVRMLAnimated;
  return entry ? entry(*this, fileName, keyTimes, keyPositions, material, splitQuads)
               : notSupported("writeVRMLFile");
}

bool nq_ParserData::writeSTLFile(const std::string& fileName) {
  auto entry = nq_GetFileFormats().writeSTL;
  return entry ? entry(*this, fileName) : notSupported("writeSTLFile");
}

bool nq_ParserData::writeDXFFile(const std::string& fileName, bool triangleAsThree) {
  auto entry = nq_GetFileFormats().writeDXF;
  return entry ? entry(*this, fileName, triangleAsThree) : notSupported("writeDXFFile");
}
