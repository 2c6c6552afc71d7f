#include <nq/shape/IndexFaceSet.h>

#include <nq/shape/FileFormats.h>

// Conversion to a solid and the file formats live in higher layers (the solid modeller and
// the readers and writers), which this layer must not include. The file operations run what
// the file-format layer installed (nq/shape/FileFormats.h): the virtual ones through
// nq_ParserData, which reports an unsupported format while nothing is installed; the others
// answer false then.

bool nq_IndexFaceSet::putSolid(nq_Solid*) const { return false; }

bool nq_IndexFaceSet::readSMFFile(const std::string& fileName) {
  return nq_ParserData::readSMFFile(fileName);
}

bool nq_IndexFaceSet::readVRMLFile(const std::string& fileName, bool materialMode, bool merge) {
  return nq_ParserData::readVRMLFile(fileName, materialMode, merge);
}

bool nq_IndexFaceSet::readSTLFile(const std::string& fileName, bool merge) {
  return nq_ParserData::readSTLFile(fileName, merge);
}

bool nq_IndexFaceSet::readHRCFile(const std::string& fileName) {
  return nq_ParserData::readHRCFile(fileName);
}

bool nq_IndexFaceSet::readRDSFile(const std::string& fileName, bool merge) {
  return nq_ParserData::readRDSFile(fileName, merge);
}

bool nq_IndexFaceSet::readDXFFile(const std::string& fileName, bool merge) {
  return nq_ParserData::readDXFFile(fileName, merge);
}

bool nq_IndexFaceSet::readMQOFile(const std::string& fileName, const std::string& objectName,
                                  int materialIndex, bool uvSplit, bool materialMode) {
  return nq_ParserData::readMQOFile(fileName, objectName, materialIndex, uvSplit, materialMode);
}

bool nq_IndexFaceSet::writeVRMLFile(const std::string& fileName, const nq_Material* material,
                                    bool splitQuads) {
  return nq_ParserData::writeVRMLFile(fileName, material, splitQuads);
}

bool nq_IndexFaceSet::writeVRMLFile(const std::string& fileName,
                                    const std::vector<double>& keyTimes,
                                    const std::vector<nq_Vector>& keyPositions,
                                    const nq_Material* material, bool splitQuads) {
  return nq_ParserData::writeVRMLFile(fileName, keyTimes, keyPositions, material, splitQuads);
}

bool nq_IndexFaceSet::writeSTLFile(const std::string& fileName) {
  return nq_ParserData::writeSTLFile(fileName);
}

bool nq_IndexFaceSet::writeDXFFile(const std::string& fileName, bool triangleAsThree) {
  return nq_ParserData::writeDXFFile(fileName, triangleAsThree);
}

bool nq_IndexFaceSet::readMQOData(const std::string& buffer, const std::string& objectName,
                                  int materialIndex, bool uvSplit, bool materialMode) {
  auto entry = nq_GetFileFormats().readMQOData;
  return entry && entry(*this, buffer, objectName, materialIndex, uvSplit, materialMode);
}

bool nq_IndexFaceSet::readD3DXFile(const std::string& fileName, int materialIndex) {
  auto entry = nq_GetFileFormats().readD3DX;
  return entry && entry(*this, fileName, materialIndex);
}

bool nq_IndexFaceSet::writeMQOFile(const std::string& fileName) {
  auto entry = nq_GetFileFormats().writeMQO;
  return entry && entry(*this, fileName);
}
