#include <climits>

#include <nq/fileio/LineReader.h>
#include <nq/fileio/MeshLists.h>
#include <nq/fileio/SimpleParsers.h>

namespace {

// The integer after `marker` in the line, or 0 when the marker or the number is missing.
int countAfter(std::string_view line, std::string_view marker) {
  const std::size_t at = line.find(marker);
  if (at == std::string_view::npos) return 0;
  std::string_view rest = line.substr(at + marker.size());
  int value = 0;
  return nq_ParserBase::takeInt(rest, value) ? value : 0;
}

}  // namespace

bool nq_SMFParser::read(const std::string& fileName) {
  nq_FilePtr file = beginRead(fileName);
  if (!file) return false;
  nq_MeshLists lists(false);
  nq_LineReader lines(file.get());
  std::string_view line;
  int vertices = 0;
  int faces = 0;
  int smallest = INT_MAX;
  while (lines.next(line)) {
    if (line.find("#$vertices") != std::string_view::npos) vertices = countAfter(line, "#$vertices");
    if (line.find("#$faces") != std::string_view::npos) faces = countAfter(line, "#$faces");
    std::string_view rest = line;
    const std::string_view word = popWord(rest);
    if (word == "v") {
      double x = 0, y = 0, z = 0;
      if (!takeDouble(rest, x) || !takeDouble(rest, y) || !takeDouble(rest, z)) {
        return reportError(DATA_ERROR);
      }
      lists.addVertex(nq_Vector(x, y, z));
    } else if (word == "f") {
      std::vector<int> face;
      int index = 0;
      while (takeInt(rest, index)) {
        face.push_back(index);
        smallest = std::min(smallest, index);
      }
      if (!trim(rest).empty()) return reportError(DATA_ERROR);
      lists.addFace(std::vector<int>(face.rbegin(), face.rend()));
    }
  }
  if (vertices <= 0 || faces <= 0) return reportError(FORMAT_ERROR);
  if (smallest != INT_MAX && smallest != 1) {
    const long long shift = 1LL - smallest;
    for (std::vector<int>& face : lists.faces) {
      for (int& index : face) {
        const long long shifted = index + shift;
        if (shifted > INT_MAX) return reportError(DATA_ERROR);
        index = static_cast<int>(shifted);
      }
    }
  }
  return buildTarget(lists, 1);
}
