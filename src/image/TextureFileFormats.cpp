#include <nq/image/TextureFileFormats.h>

#include <nq/base/Error.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>

namespace {

nq_TextureFileFormats& installed() {
  static nq_TextureFileFormats formats;
  return formats;
}

template <typename Entry>
void take(Entry& slot, Entry entry) {
  if (entry) slot = entry;
}

bool notSupported(const char* className, const char* function) {
  nq_ReportError(className, function, 1, "Format Not Supported.");
  return false;
}

// After a successful MQO read, with the connect mode on, split seams shade as one surface.
bool joinSeams(nq_IFSTexture& texture, bool read) {
  if (read && texture.getConnectMode()) texture.joinSplitNormals();
  return read;
}

}  // namespace

void nq_InstallTextureFileFormats(const nq_TextureFileFormats& f) {
  nq_TextureFileFormats& to = installed();
  take(to.readMQOMesh, f.readMQOMesh);
  take(to.readMQOIndexed, f.readMQOIndexed);
  take(to.readMQOIndexedData, f.readMQOIndexedData);
  take(to.readD3DXIndexed, f.readD3DXIndexed);
}

const nq_TextureFileFormats& nq_GetTextureFileFormats() { return installed(); }

bool nq_MeshTexture::readMQOFile(const std::string& fileName, const std::string& objectName,
                                 bool uvSplit) {
  auto entry = installed().readMQOMesh;
  return entry ? entry(*this, fileName, objectName, uvSplit)
               : notSupported("nq_MeshTexture", "readMQOFile");
}

bool nq_IFSTexture::readMQOFile(const std::string& fileName, const std::string& objectName,
                                int materialIndex, bool uvSplit) {
  auto entry = installed().readMQOIndexed;
  if (!entry) return notSupported("nq_IFSTexture", "readMQOFile");
  return joinSeams(*this, entry(*this, fileName, objectName, materialIndex, uvSplit));
}

bool nq_IFSTexture::readMQOData(const std::string& buffer, const std::string& objectName,
                                int materialIndex, bool uvSplit) {
  auto entry = installed().readMQOIndexedData;
  if (!entry) return notSupported("nq_IFSTexture", "readMQOData");
  return joinSeams(*this, entry(*this, buffer, objectName, materialIndex, uvSplit));
}

bool nq_IFSTexture::readD3DXFile(const std::string& fileName, const std::string&,
                                 int materialIndex) {
  auto entry = installed().readD3DXIndexed;
  return entry ? entry(*this, fileName, materialIndex)
               : notSupported("nq_IFSTexture", "readD3DXFile");
}
