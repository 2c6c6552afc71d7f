#include <climits>
#include <vector>

#include <nq/base/Error.h>
#include <nq/fileio/LineReader.h>
#include <nq/fileio/MeshLists.h>
#include <nq/fileio/SimpleParsers.h>

bool nq_SRFParser::read(const std::string& fileName) {
  nq_FilePtr file = beginRead(fileName);
  if (!file) return false;
  nq_LineReader lines(file.get());
  std::string_view line;
  if (!lines.next(line) || line.find("SURF") == std::string_view::npos) {
    return reportError(FORMAT_ERROR);
  }
  nq_MeshLists lists(false);
  bool inFaces = false;
  bool inFace = false;
  std::vector<int> face;
  while (lines.next(line)) {
    std::string_view rest = line;
    const std::string_view word = popWord(rest);
    if (word.empty()) continue;
    if (word == "F" && !inFace) {
      inFaces = inFace = true;
      face.clear();
    } else if (word == "V" && !inFaces) {
      double x = 0, y = 0, z = 0;
      if (!takeDouble(rest, x) || !takeDouble(rest, y) || !takeDouble(rest, z)) {
        return reportError(DATA_ERROR);
      }
      lists.addVertex(nq_Vector(x, y, z));
    } else if (word == "V" && inFace) {
      int index = 0;
      while (takeInt(rest, index)) {
        if (index < 0 || index == INT_MAX) return reportError(DATA_ERROR);
        face.push_back(index + 1);
      }
      if (!trim(rest).empty()) return reportError(DATA_ERROR);
    } else if (word == "E" && inFace) {
      lists.addFace(face);
      inFace = false;
    } else {
      nq_PrintError("Error Code 1");
      return false;
    }
  }
  if (inFace) return reportError(DATA_ERROR);
  return buildTarget(lists, 1);
}
