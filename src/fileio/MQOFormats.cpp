#include <nq/fileio/MQOOut.h>
#include <nq/fileio/MQOParser.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>
#include <nq/image/TextureFileFormats.h>
#include <nq/shape/FileFormats.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

nq_MQOParser& configured(nq_MQOParser& parser, bool uvSplit, bool materialMode = false) {
  parser.setUVSplit(uvSplit);
  parser.setMaterialMode(materialMode);
  return parser;
}

bool readMQO(nq_ParserData& shape, const std::string& fileName, const std::string& objectName,
             int materialIndex, bool uvSplit, bool materialMode) {
  nq_MQOParser parser;
  parser.setTargetShape(&shape);
  return configured(parser, uvSplit, materialMode).readMQOFile(fileName, objectName, materialIndex);
}

bool readMQOData(nq_ParserData& shape, const std::string& buffer, const std::string& objectName,
                 int materialIndex, bool uvSplit, bool materialMode) {
  nq_MQOParser parser;
  parser.setTargetShape(&shape);
  return configured(parser, uvSplit, materialMode).readMQOData(buffer, objectName, materialIndex);
}

// A triangle-mesh texture takes the faces of every material.
bool readMQOMesh(nq_MeshTexture& texture, const std::string& fileName,
                 const std::string& objectName, bool uvSplit) {
  nq_MQOParser parser;
  parser.setTargetTexture(&texture);
  return configured(parser, uvSplit).readMQOFile(fileName, objectName, -1);
}

bool readMQOIndexed(nq_IFSTexture& texture, const std::string& fileName,
                    const std::string& objectName, int materialIndex, bool uvSplit) {
  nq_MQOParser parser;
  parser.setTargetTexture(&texture);
  return configured(parser, uvSplit).readMQOFile(fileName, objectName, materialIndex);
}

bool readMQOIndexedData(nq_IFSTexture& texture, const std::string& buffer,
                        const std::string& objectName, int materialIndex, bool uvSplit) {
  nq_MQOParser parser;
  parser.setTargetTexture(&texture);
  return configured(parser, uvSplit).readMQOData(buffer, objectName, materialIndex);
}

// Solids are written once the solid shape exists; meshes now.
bool writeMQO(nq_ParserData& shape, const std::string& fileName) {
  if (shape.getObjectKind() != NQ_OBJ_INDEX_FACE_SET) return false;
  return nq_MQOOut().write(static_cast<const nq_IndexFaceSet&>(shape), fileName);
}

int install() {
  nq_FileFormats formats;
  formats.readMQO = readMQO;
  formats.readMQOData = readMQOData;
  formats.writeMQO = writeMQO;
  nq_InstallFileFormats(formats);
  nq_TextureFileFormats textures;
  textures.readMQOMesh = readMQOMesh;
  textures.readMQOIndexed = readMQOIndexed;
  textures.readMQOIndexedData = readMQOIndexedData;
  nq_InstallTextureFileFormats(textures);
  return 1;
}

}  // namespace

// Installed with the shapes' file operations during static initialisation; the build keeps
// this object through its anchor.
extern "C" const int nq_MQOFormatsAnchor = install();
