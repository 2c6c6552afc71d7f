#include <vector>

#include <nq/fileio/LineReader.h>
#include <nq/fileio/MeshLists.h>
#include <nq/fileio/SimpleParsers.h>

namespace {

enum class Block { Other, Vertices, Polygons, Nodes };

struct OpenBlock {
  Block kind;
  int declared;  // the count its header gave
  int read;      // entries read so far
};

struct Header {
  Block kind = Block::Other;
  int count = 0;
};

}  // namespace

bool nq_HRCParser::read(const std::string& fileName) {
  nq_FilePtr file = beginRead(fileName);
  if (!file) return false;
  nq_LineReader lines(file.get());
  std::string_view line;
  constexpr std::string_view marker = "HRCH: Softimage 4D Creative Environment";
  if (!lines.next(line) || line.substr(0, marker.size()) != marker) {
    return reportError(FORMAT_ERROR);
  }
  nq_MeshLists lists(false);
  std::vector<OpenBlock> open;
  Header pending;
  int meshFirst = 0;  // vertices before the current mesh
  int meshSize = 0;   // vertices the current mesh declared
  std::vector<int> face;
  const auto openBlock = [&](const Header& h) {
    open.push_back({h.kind, h.count, 0});
    if (h.kind == Block::Vertices) {
      meshFirst = lists.vertexCount();
      meshSize = h.count;
    }
    if (h.kind == Block::Nodes) face.clear();
  };
  while (lines.next(line)) {
    std::string_view rest = line;
    std::string_view word = popWord(rest, "{}");
    if (!word.empty() && word.front() == '[') word = popWord(rest, "{}");  // "[3] position"
    Header header;
    const Block inside = open.empty() ? Block::Other : open.back().kind;
    if (word == "{") {
      openBlock(pending);
    } else if (word == "}") {
      if (open.empty()) return reportError(DATA_ERROR);
      const OpenBlock closed = open.back();
      open.pop_back();
      if (closed.kind != Block::Other && closed.read != closed.declared) {
        return reportError(DATA_ERROR);
      }
      if (closed.kind == Block::Nodes) {
        lists.addFace(face);
        if (!open.empty()) ++open.back().read;
      }
    } else if (inside == Block::Vertices && word == "position") {
      double x = 0, y = 0, z = 0;
      if (!takeDouble(rest, x) || !takeDouble(rest, y) || !takeDouble(rest, z)) {
        return reportError(DATA_ERROR);
      }
      lists.addVertex(nq_Vector(x, y, z));
      ++open.back().read;
    } else if (inside == Block::Nodes && word == "vertex") {
      int index = 0;
      if (!takeInt(rest, index) || index < 0 || index >= meshSize) return reportError(DATA_ERROR);
      face.push_back(meshFirst + index + 1);
      ++open.back().read;
    } else if ((word == "vertices" && inside != Block::Polygons) || word == "polygons" ||
               (word == "nodes" && inside == Block::Polygons)) {
      header.kind = word == "vertices" ? Block::Vertices
                    : word == "polygons" ? Block::Polygons
                                         : Block::Nodes;
      if (!takeInt(rest, header.count) || header.count < 0) return reportError(DATA_ERROR);
      if (popWord(rest, "{}") == "{") {  // the brace on the header's line
        openBlock(header);
        header = Header();
      }
    }
    pending = header;
  }
  if (!open.empty()) return reportError(DATA_ERROR);
  return buildTarget(lists, 1);
}
