#include <nq/base/Error.h>
#include <nq/fileio/DXFParser.h>
#include <nq/fileio/MeshWriters.h>
#include <nq/fileio/NativeFile.h>
#include <nq/fileio/STLParser.h>
#include <nq/fileio/SimpleParsers.h>
#include <nq/fileio/VRMLParser.h>
#include <nq/shape/FileFormats.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/solid/Solid.h>

#include <utility>

namespace {

// Runs a reader of this layer on the shape.
template <typename Parser, typename... Options>
bool readWith(nq_ParserData& shape, const std::string& fileName, Options... options) {
  Parser parser;
  parser.setTarget(&shape);
  return parser.read(fileName, options...);
}

// The solid a shape is, or null.
const nq_Solid* solidOf(const nq_ParserData& shape) { return dynamic_cast<const nq_Solid*>(&shape); }

// Runs a writer of this layer over the shape when it is a mesh or a solid; other shapes, which
// bring writers of their own, are reported as an unsupported format.
template <typename Writer, typename... Options>
bool writeWith(nq_ParserData& shape, const char* function, Options&&... options) {
  if (shape.getObjectKind() == NQ_OBJ_INDEX_FACE_SET) {
    return Writer(static_cast<const nq_IndexFaceSet*>(&shape)).write(std::forward<Options>(options)...);
  }
  if (const nq_Solid* solid = solidOf(shape)) {
    return Writer(solid).write(std::forward<Options>(options)...);
  }
  nq_ReportError("nq_ParserData", function, 1, "Format Not Supported.");
  return false;
}

// The native data file of a solid: its store, and by name also its palette.
bool writeSolidData(const nq_Solid& solid, std::FILE* file, int mode) {
  nq_FileOutput out;
  out.setDataBase(solid.getDataBase());
  return out.write(file, mode);
}

bool writeSolidDataFile(const nq_Solid& solid, const std::string& fileName, int mode) {
  nq_FileOutput out;
  out.setDataBase(solid.getDataBase());
  out.setPalette(solid.getPaletteData());
  return out.write(fileName, mode);
}

bool readSolidData(nq_Solid& solid, std::FILE* file, int mode, int sizeFlag) {
  nq_FileInput in;
  in.setDataBase(solid.getDataBase());
  in.setSizeFlag(sizeFlag);
  return in.read(file, mode);
}

bool readSolidDataFile(nq_Solid& solid, const std::string& fileName, int sizeFlag) {
  nq_FileInput in;
  in.setDataBase(solid.getDataBase());
  in.setPalette(solid.getPaletteData());
  in.setSizeFlag(sizeFlag);
  return in.read(fileName);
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
    return writeWith<nq_VRMLOut>(s, "writeVRMLFile", f, material, splitQuads);
  };
  formats.writeVRMLAnimated = [](nq_ParserData& s, const std::string& f,
                                 const std::vector<double>& keyTimes,
                                 const std::vector<nq_Vector>& keyPositions,
                                 const nq_Material* material, bool splitQuads) {
    return writeWith<nq_VRMLOut>(s, "writeVRMLFile", f, keyTimes, keyPositions, material,
                                 splitQuads);
  };
  formats.writeSTL = [](nq_ParserData& s, const std::string& f) {
    return writeWith<nq_STLOut>(s, "writeSTLFile", f);
  };
  formats.writeDXF = [](nq_ParserData& s, const std::string& f, bool triangleAsThree) {
    return writeWith<nq_DXFOut>(s, "writeDXFFile", f, triangleAsThree);
  };
  formats.writeSolidData = writeSolidData;
  formats.writeSolidDataFile = writeSolidDataFile;
  formats.readSolidData = readSolidData;
  formats.readSolidDataFile = readSolidDataFile;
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
