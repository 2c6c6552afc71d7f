#include <nq/base/Error.h>
#include <nq/fileio/DXFParser.h>
#include <nq/fileio/MeshWriters.h>
#include <nq/fileio/STLParser.h>
#include <nq/fileio/SimpleParsers.h>
#include <nq/fileio/VRMLParser.h>
#include <nq/shape/FileFormats.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

// Runs a reader of this layer on the shape.
template <typename Parser, typename... Options>
bool readWith(nq_ParserData& shape, const std::string& fileName, Options... options) {
  Parser parser;
  parser.setTarget(&shape);
  return parser.read(fileName, options...);
}

// The mesh a writer of this layer works on; null (reported as an unsupported format) for
// other shapes, which bring writers of their own.
const nq_IndexFaceSet* meshOf(nq_ParserData& shape, const char* function) {
  if (shape.getObjectKind() == NQ_OBJ_INDEX_FACE_SET) return static_cast<nq_IndexFaceSet*>(&shape);
  nq_ReportError("nq_ParserData", function, 1, "Format Not Supported.");
  return nullptr;
}

nq_FileFormats meshFormats() {
  nq_FileFormats formats;
  formats.readSMF = [](nq_ParserData& s, const std::string& f) {
    return readWith<nq_SMFParser>(s, f);
  };
  formats.readVRML = [](nq_ParserData& s, const std::string& f, bool materialMode, bool merge) {
    return readWith<nq_VRMLParser>(s, f, materialMode, merge);
  };
  formats.readSTL = [](nq_ParserData& s, const std::string& f, bool merge) {
    return readWith<nq_STLParser>(s, f, merge);
  };
  formats.readHRC = [](nq_ParserData& s, const std::string& f) {
    return readWith<nq_HRCParser>(s, f);
  };
  formats.readRDS = [](nq_ParserData& s, const std::string& f, bool merge) {
    return readWith<nq_RDSParser>(s, f, merge);
  };
  formats.readDXF = [](nq_ParserData& s, const std::string& f, bool merge) {
    return readWith<nq_DXFParser>(s, f, merge);
  };
  formats.readSRF = [](nq_ParserData& s, const std::string& f) {
    return readWith<nq_SRFParser>(s, f);
  };
  formats.writeVRML = [](nq_ParserData& s, const std::string& f, const nq_Material* material,
                         bool splitQuads) {
    const nq_IndexFaceSet* mesh = meshOf(s, "writeVRMLFile");
    return mesh && nq_VRMLOut(mesh).write(f, material, splitQuads);
  };
  formats.writeVRMLAnimated = [](nq_ParserData& s, const std::string& f,
                                 const std::vector<double>& keyTimes,
                                 const std::vector<nq_Vector>& keyPositions,
                                 const nq_Material* material, bool splitQuads) {
    const nq_IndexFaceSet* mesh = meshOf(s, "writeVRMLFile");
    return mesh && nq_VRMLOut(mesh).write(f, keyTimes, keyPositions, material, splitQuads);
  };
  formats.writeSTL = [](nq_ParserData& s, const std::string& f) {
    const nq_IndexFaceSet* mesh = meshOf(s, "writeSTLFile");
    return mesh && nq_STLOut(mesh).write(f);
  };
  formats.writeDXF = [](nq_ParserData& s, const std::string& f, bool triangleAsThree) {
    const nq_IndexFaceSet* mesh = meshOf(s, "writeDXFFile");
    return mesh && nq_DXFOut(mesh).write(f, triangleAsThree);
  };
  return formats;
}

}  // namespace

// The readers and writers of this layer go into the shapes' file operations during static
// initialisation. The build makes every program that links this layer keep this object (it
// asks the linker for the anchor below), so a static library cannot drop it.
extern "C" const int nq_FileFormatsAnchor = [] {
  nq_InstallFileFormats(meshFormats());
  return 1;
}();
