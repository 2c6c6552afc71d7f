#include <nq/fileio/DXFParser.h>

#include <nq/fileio/LineReader.h>
#include <nq/fileio/MeshLists.h>

namespace {

// The corners of the 3DFACE being read: three coordinates of four corners, and which of the
// twelve values have been given.
struct Face {
  double value[4][3] = {};
  unsigned given = 0;

  bool cornerGiven(int corner) const { return ((given >> (3 * corner)) & 7u) == 7u; }
  bool cornerTouched(int corner) const { return ((given >> (3 * corner)) & 7u) != 0; }
  nq_Vector corner(int c) const { return nq_Vector(value[c][0], value[c][1], value[c][2]); }
};

// Adds the face to the lists; false when it is incomplete.
bool addFace(const Face& face, nq_MeshLists& lists) {
  for (int c = 0; c < 3; ++c) {
    if (!face.cornerGiven(c)) return false;
  }
  if (face.cornerTouched(3) && !face.cornerGiven(3)) return false;
  const bool quad = face.cornerGiven(3) && face.corner(3) != face.corner(2);
  std::vector<int> corners;
  for (int c = 0; c < (quad ? 4 : 3); ++c) corners.push_back(lists.addPosition(face.corner(c)));
  lists.addFace(std::move(corners));
  return true;
}

}  // namespace

bool nq_DXFParser::read(const std::string& fileName, bool merge) {
  nq_FilePtr file = beginRead(fileName);
  if (!file) return false;
  nq_MeshLists lists(merge);
  nq_LineReader lines(file.get());
  std::string_view codeLine;
  std::string_view valueLine;
  bool inFace = false;
  bool sawPairs = false;
  Face face;
  while (lines.next(codeLine)) {
    std::string_view codeText = trim(codeLine);
    int code = 0;
    if (codeText.empty() && !sawPairs) continue;  // blank lines before the first pair
    if (!takeInt(codeText, code) || !trim(codeText).empty()) {
      return reportError(sawPairs ? DATA_ERROR : FORMAT_ERROR);
    }
    if (!lines.next(valueLine)) return reportError(DATA_ERROR);
    sawPairs = true;
    const std::string_view value = trim(valueLine);
    if (code == 0) {
      if (inFace && !addFace(face, lists)) return reportError(DATA_ERROR);
      inFace = equalsNoCase(value, "3dface");
      face = Face();
      if (equalsNoCase(value, "eof")) break;
      continue;
    }
    if (!inFace) continue;
    const int axis = code / 10 - 1;
    const int corner = code % 10;
    if (code >= 10 && code <= 33 && corner <= 3) {
      std::string_view number = value;
      double v = 0.0;
      if (!takeDouble(number, v) || !trim(number).empty()) return reportError(DATA_ERROR);
      face.value[corner][axis] = v;
      face.given |= 1u << (3 * corner + axis);
    }
  }
  if (inFace && !addFace(face, lists)) return reportError(DATA_ERROR);
  if (lists.faces.empty()) return reportError(FORMAT_ERROR);
  return buildTarget(lists, merge ? 1 : 0);
}
