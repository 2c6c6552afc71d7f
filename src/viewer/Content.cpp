#include "viewer/Content.h"

#include <nq/fileio/NativeFile.h>
#include <nq/fileio/ParserBase.h>
#include <nq/solid/Solid.h>

#include "viewer/MeshMerge.h"
#include "viewer/Reports.h"

namespace nqview {

int Content::vertexCount() const {
  int count = 0;
  for (const auto& mesh : meshes) count += mesh->getPosSize();
  return count;
}

int Content::faceCount() const {
  int count = 0;
  for (const auto& mesh : meshes) count += mesh->getFaceSize();
  return count;
}

int Content::materialCount() const {
  if (sharedPalette && !meshes.empty()) return meshes.front()->getPaletteSize();
  int count = 0;
  for (const auto& mesh : meshes) count += mesh->getPaletteSize();
  return count;
}

MQOChunks splitMQO(const std::string& path) {
  MQOChunks chunks;
  nq_FilePtr file = nq_ParserBase::openFile(path, "rb");
  if (!file) return chunks;
  std::string line;
  std::string* current = nullptr;  // the chunk the line belongs to, null outside one we keep
  int depth = 0;
  while (nq_ParserBase::getLine(file.get(), line)) {
    const std::string_view text = nq_ParserBase::trim(std::string_view(line));
    if (depth == 0) {
      current = nullptr;
      if (text.rfind("Object \"", 0) == 0) {
        const std::size_t close = text.find('"', 8);
        if (close != std::string_view::npos) {
          chunks.objects.emplace_back(std::string(text.substr(8, close - 8)), std::string());
          current = &chunks.objects.back().second;
        }
      } else if (text.rfind("Material ", 0) == 0) {
        current = &chunks.materials;
      }
    }
    if (current) {
      current->append(line);
      current->push_back('\n');
    }
    for (char c : text) {
      if (c == '{') ++depth;
      if (c == '}' && depth > 0) --depth;
    }
  }
  return chunks;
}

namespace {

bool readMesh(const std::string& path, Format format, nq_IndexFaceSet& mesh) {
  switch (format) {
    case Format::STL: return mesh.readSTLFile(path, true);
    case Format::DXF: return mesh.readDXFFile(path, true);
    case Format::VRML: return mesh.readVRMLFile(path, true, true);
    case Format::SMF: return mesh.readSMFFile(path);
    case Format::HRC: return mesh.readHRCFile(path);
    case Format::RDS: return mesh.readRDSFile(path, true);
    case Format::SRF: return mesh.readSRFFile(path);
    case Format::DIRECTX: return mesh.readD3DXFile(path);
    default: return false;
  }
}

// The first object is read from the file, which checks the document's header; the others from
// their own chunks, so reading costs the file's length once more, not once per object.
bool readMQO(const std::string& path, Content& content, std::string& error) {
  const MQOChunks chunks = splitMQO(path);
  if (chunks.objects.empty()) {
    // Let the reader say why (no file, not MQO); a document without objects says so itself.
    nq_IndexFaceSet probe;
    if (probe.readMQOFile(path, "")) error = "the document holds no object";
    return false;
  }
  for (std::size_t i = 0; i < chunks.objects.size(); ++i) {
    const std::string& name = chunks.objects[i].first;
    auto mesh = std::make_unique<nq_IndexFaceSet>();
    const bool read = i == 0 ? mesh->readMQOFile(path, name, -1, true, true)
                             : mesh->readMQOData(chunks.materials + chunks.objects[i].second,
                                                 name, -1, true, true);
    if (!read) return false;
    content.meshes.push_back(std::move(mesh));
  }
  content.sharedPalette = true;
  return true;
}

bool readNative(const std::string& path, Content& content, std::string& error) {
  nq_DataBase store;
  nq_Palette palette;
  nq_FileInput input;
  input.setDataBase(&store);
  input.setPalette(&palette);
  if (!input.read(path)) return false;
  auto mesh = std::make_unique<nq_IndexFaceSet>();
  if (!meshFromStore(store, palette, *mesh, error)) return false;
  content.meshes.push_back(std::move(mesh));
  return true;
}

bool readAny(const std::string& path, Format format, Content& content, std::string& error) {
  switch (format) {
    case Format::NATIVE_TEXT:
    case Format::NATIVE_BINARY:
      return readNative(path, content, error);
    case Format::MQO:
      return readMQO(path, content, error);
    case Format::BVH: {
      auto motion = std::make_unique<nq_BVHMotion>();
      if (!motion->readBVHFile(path)) return false;
      if (motion->getJointNum() == 0) {
        error = "the file holds no joint";
        return false;
      }
      content.motion = std::move(motion);
      return true;
    }
    default: {
      auto mesh = std::make_unique<nq_IndexFaceSet>();
      if (!readMesh(path, format, *mesh)) return false;
      content.meshes.push_back(std::move(mesh));
      return true;
    }
  }
}

// The native file of a mesh: the mesh as a solid, its store saved in text or binary form.
bool writeNative(const nq_IndexFaceSet& mesh, const std::string& path, int mode,
                 std::string& error) {
  nq_Solid solid;
  if (!mesh.putSolid(&solid)) {
    error = "the mesh does not make a solid";
    return false;
  }
  nq_FileOutput output;
  output.setDataBase(solid.getDataBase());
  return output.write(path, mode);
}

}  // namespace

bool readContent(const std::string& path, Format format, Content& content, std::string& error) {
  content.meshes.clear();
  content.motion.reset();
  content.sharedPalette = false;
  error.clear();
  if (!canRead(format)) {
    error = "unknown file kind; readable are " + formatList(false);
    return false;
  }
  ReportCollector reports;
  if (readAny(path, format, content, error)) {
    if (!content.empty()) return true;
    error = "the file holds nothing to show";
  }
  content.meshes.clear();
  content.motion.reset();
  if (error.empty()) error = reports.first();
  if (error.empty()) error = "not a readable " + std::string(formatInfo(format).name) + " file";
  return false;
}

bool writeContent(const Content& content, const std::string& path, Format format,
                  std::string& error) {
  error.clear();
  if (!canWrite(format)) {
    error = "cannot write this kind of file; writable are " + formatList(true);
    return false;
  }
  if (content.meshes.empty()) {
    error = "the input holds no mesh to write";
    return false;
  }
  ReportCollector reports;
  std::unique_ptr<nq_IndexFaceSet> merged;
  nq_IndexFaceSet* mesh = content.meshes.front().get();
  if (content.meshes.size() > 1) {
    merged = std::make_unique<nq_IndexFaceSet>();
    if (!mergeMeshes(content.meshes, content.sharedPalette, *merged, error)) return false;
    mesh = merged.get();
  }
  const nq_Material* material = mesh->getPaletteSize() > 0 ? &mesh->getMaterial(0) : nullptr;
  bool written = false;
  switch (format) {
    case Format::STL: written = mesh->writeSTLFile(path); break;
    case Format::DXF: written = mesh->writeDXFFile(path, false); break;
    case Format::VRML: written = mesh->writeVRMLFile(path, material, false); break;
    case Format::MQO: written = mesh->writeMQOFile(path); break;
    case Format::NATIVE_TEXT: written = writeNative(*mesh, path, NQ_DATA_TEXT, error); break;
    case Format::NATIVE_BINARY: written = writeNative(*mesh, path, NQ_DATA_BINARY, error); break;
    default: break;
  }
  if (!written && error.empty()) {
    error = reports.first().empty() ? "cannot write " + path : reports.first();
  } else if (!written && !reports.first().empty()) {
    error += ": " + reports.first();
  }
  return written;
}

}  // namespace nqview
