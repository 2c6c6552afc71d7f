#include <nq/fileio/MQOParser.h>

#include <algorithm>
#include <cmath>

#include <nq/fileio/LineReader.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>
#include <nq/shape/IndexFaceSet.h>

#include "MQOText.h"

namespace {

// What a chunk is to the reader.
enum ChunkKind { OTHER, MATERIAL, OBJECT, VERTEX, FACE };

// The text between the first pair of double quotes, or the word itself when it has none.
std::string unquoted(std::string_view word, std::string_view line) {
  const std::size_t open = line.find('"');
  if (open != std::string_view::npos) {
    const std::size_t close = line.find('"', open + 1);
    if (close != std::string_view::npos) return std::string(line.substr(open + 1, close - open - 1));
  }
  std::string text(word);
  nq_ParserBase::removeChars(text, "\"");
  return text;
}

}  // namespace

// Lines of a file, or of a text in memory (split at CR and LF).
class nq_MQOParser::LineSource {
 public:
  explicit LineSource(std::FILE* file) : file_(file), reader_(file) {}
  explicit LineSource(std::string_view text) : file_(nullptr), reader_(nullptr), text_(text) {}

  bool next(std::string_view& line) {
    if (file_) return reader_.next(line);
    while (!text_.empty()) {
      const std::size_t end = std::min(text_.find_first_of("\r\n"), text_.size());
      line = text_.substr(0, end);
      text_.remove_prefix(std::min(end + 1, text_.size()));
      if (!line.empty()) return true;
    }
    return false;
  }

 private:
  std::FILE* file_;
  nq_LineReader reader_;
  std::string_view text_;
};

struct nq_MQOParser::Scan {
  std::string objectName;
  int materialIndex = -1;
  nq_TreeData* current = nullptr;
  std::vector<ChunkKind> kinds;
  int inObject = 0;  // depth of the requested object chunk, 0 outside
  int declaredVertices = 0;
  int verticesRead = 0;

  ChunkKind innermost() const { return kinds.empty() ? OTHER : kinds.back(); }
};

nq_MQOParser::nq_MQOParser() { clear(); }
nq_MQOParser::~nq_MQOParser() = default;

void nq_MQOParser::setTargetShape(nq_ParserData* shape) {
  shape_ = shape;
  meshTexture_ = nullptr;
  ifsTexture_ = nullptr;
}

void nq_MQOParser::setTargetTexture(nq_MeshTexture* texture) {
  shape_ = nullptr;
  meshTexture_ = texture;
  ifsTexture_ = nullptr;
}

void nq_MQOParser::setTargetTexture(nq_IFSTexture* texture) {
  shape_ = texture ? texture->getIFS() : nullptr;
  meshTexture_ = nullptr;
  ifsTexture_ = texture;
}

void nq_MQOParser::clear() {
  vertices_.clear();
  faces_.clear();
  faceUVs_.clear();
  faceMaterials_.clear();
  materials_.clear();
  hasUVs_ = false;
  tree_ = std::make_unique<nq_Tree>("_MQOParser_root");
}

bool nq_MQOParser::readMQOFile(const std::string& fileName, const std::string& objectName,
                               int materialIndex) {
  if (!shape_ && !meshTexture_) return reportError(NO_TARGET);
  nq_FilePtr file = openFile(fileName, "rb");
  if (!file) return reportError(FILE_OPEN_ERROR);
  LineSource lines(file.get());
  return read(lines, objectName, materialIndex, true);
}

bool nq_MQOParser::readMQOData(std::string_view buffer, const std::string& objectName,
                               int materialIndex) {
  if (!shape_ && !meshTexture_) return reportError(NO_TARGET);
  LineSource lines(buffer);
  return read(lines, objectName, materialIndex, false);
}

bool nq_MQOParser::read(LineSource& lines, const std::string& objectName, int materialIndex,
                        bool header) {
  clear();
  std::string_view line;
  if (header) {
    std::string_view first;
    std::string_view second;
    if (!lines.next(first) || !lines.next(second)) return reportError(FORMAT_ERROR);
    if (popWord(first) != "Metasequoia" || popWord(first) != "Document") return reportError(FORMAT_ERROR);
    if (popWord(second) != "Format" || popWord(second) != "Text" || popWord(second) != "Ver" ||
        popWord(second) != "1.0") {
      return reportError(FORMAT_ERROR);
    }
  }
  Scan scan;
  scan.objectName = objectName;
  scan.materialIndex = materialIndex;
  scan.current = tree_->getRoot();
  while (lines.next(line)) {
    if (const int code = scanLine(line, scan)) {
      clear();
      return reportError(code);
    }
  }
  if (!scan.kinds.empty()) {
    clear();
    return reportError(DATA_ERROR);  // the document ends inside a chunk
  }
  if (const int code = finish()) return reportError(code);
  return true;
}

int nq_MQOParser::scanLine(std::string_view line, Scan& scan) {
  const std::size_t brace = line.find('{');
  if (brace != std::string_view::npos) return openChunk(line, brace, scan);
  if (line.find('}') != std::string_view::npos) return closeChunk(scan);
  switch (scan.innermost()) {
    case VERTEX:
      if (trim(line).empty()) return 0;
      ++scan.verticesRead;
      return readVertex(line) ? 0 : DATA_ERROR;
    case FACE:
      return readFace(line, scan.materialIndex) ? 0 : DATA_ERROR;
    case MATERIAL:
      if (trim(line).empty()) return 0;
      return readMaterial(line) ? 0 : DATA_ERROR;
    default:
      return 0;
  }
}

int nq_MQOParser::openChunk(std::string_view line, std::size_t brace, Scan& scan) {
  // Documents nest a few levels; thousands are garbage.
  if (scan.kinds.size() >= 256) return DATA_ERROR;
  std::string_view head = line.substr(0, brace);
  const std::string name(popWord(head));
  const std::string_view second = popWord(head);
  const std::string argument = unquoted(second, line.substr(0, brace));
  nq_TreeData* node = tree_->addNode(scan.current, name);
  node->setObject(new _nq_MQOPropertyList(name, argument), true);
  scan.current = node;
  ChunkKind kind = OTHER;
  if (scan.kinds.empty() && name == "Material") {
    kind = MATERIAL;
  } else if (scan.kinds.empty() && name == "Object" && argument == scan.objectName) {
    kind = OBJECT;
    scan.inObject = 1;
  } else if (scan.inObject && scan.kinds.size() == 1 && (name == "vertex" || name == "face")) {
    int count = 0;
    if (!nq_MQOInteger(argument, count) || count < 0) return DATA_ERROR;
    kind = name == "vertex" ? VERTEX : FACE;
    if (kind == VERTEX) {
      scan.declaredVertices = count;
      scan.verticesRead = 0;
    }
  }
  scan.kinds.push_back(kind);
  return 0;
}

int nq_MQOParser::closeChunk(Scan& scan) {
  if (scan.kinds.empty()) return DATA_ERROR;
  const ChunkKind kind = scan.kinds.back();
  scan.kinds.pop_back();
  scan.current = scan.current->getParent();
  if (kind == OBJECT) scan.inObject = 0;
  if (kind == VERTEX && scan.verticesRead != scan.declaredVertices) return DATA_ERROR;
  return 0;
}

bool nq_MQOParser::readVertex(std::string_view line) {
  double v[3];
  for (double& x : v) {
    if (!nq_MQONumber(popWord(line), x)) return false;
  }
  if (!trim(line).empty()) return false;
  vertices_.emplace_back(v[0], v[1], v[2]);
  return true;
}

bool nq_MQOParser::readFace(std::string_view line, int materialIndex) {
  int n = 0;
  if (!nq_MQOInteger(nq_MQOWord(line), n)) return trim(line).empty() && n == 0;
  if (n != 3 && n != 4) return true;  // lines and polygons of other sizes are not used
  std::vector<int> corners;
  std::vector<nq_TexCoord> uvs;
  int material = -1;
  for (std::string_view key = nq_MQOWord(line); !key.empty();
       key = nq_MQOWord(line)) {
    double values[8];
    if (key == "V") {
      // A key given twice would leave more corners than coordinates: the line is malformed.
      if (!corners.empty() || !nq_MQOValues(line, n, values)) return false;
      for (int i = 0; i < n; ++i) {
        if (!(values[i] >= 0 && values[i] <= 1e9) || values[i] != std::floor(values[i])) return false;
        corners.push_back(static_cast<int>(values[i]) + 1);
      }
    } else if (key == "M") {
      if (!nq_MQOValues(line, 1, values) || !(std::fabs(values[0]) <= 1e9) ||
          values[0] != std::floor(values[0])) {
        return false;
      }
      material = static_cast<int>(values[0]);
    } else if (key == "UV") {
      if (!uvs.empty() || !nq_MQOValues(line, 2 * n, values)) return false;
      for (int i = 0; i < n; ++i) uvs.emplace_back(values[2 * i], 1.0 - values[2 * i + 1]);
    } else if (!nq_MQOSkipValues(line)) {
      return false;
    }
  }
  if (corners.empty()) return false;
  addFace(corners, uvs, material, materialIndex);
  return true;
}

void nq_MQOParser::addFace(std::vector<int>& corners, std::vector<nq_TexCoord>& uvs, int material,
                           int materialIndex) {
  if (materialIndex >= 0 && material != materialIndex) return;
  // The file lists the corners the other way round.
  std::swap(corners[0], corners[2]);
  if (!uvs.empty()) std::swap(uvs[0], uvs[2]);
  hasUVs_ = hasUVs_ || !uvs.empty();
  const int triangles = static_cast<int>(corners.size()) - 2;
  for (int t = 0; t < triangles; ++t) {
    faces_.push_back({corners[0], corners[t + 1], corners[t + 2]});
    if (uvs.empty()) {
      faceUVs_.emplace_back();
    } else {
      faceUVs_.push_back({uvs[0], uvs[t + 1], uvs[t + 2]});
    }
    faceMaterials_.push_back(material);
  }
}
