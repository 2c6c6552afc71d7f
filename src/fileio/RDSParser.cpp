#include <vector>

#include <nq/fileio/LineReader.h>
#include <nq/fileio/MeshLists.h>
#include <nq/fileio/SimpleParsers.h>

namespace {

// The line from its first character of "0123456789-." on, with brackets read as blanks.
std::string numbersOf(std::string_view line) {
  const std::size_t first = line.find_first_of("0123456789-.");
  std::string numbers(first == std::string_view::npos ? std::string_view() : line.substr(first));
  for (char& c : numbers) {
    if (c == '(' || c == ')' || c == '[' || c == ']' || c == ';') c = ' ';
  }
  return numbers;
}

bool hasWord(std::string_view line, std::string_view word) {
  return nq_ParserBase::findWord(line, word) >= 0;
}

}  // namespace

bool nq_RDSParser::read(const std::string& fileName, bool merge) {
  nq_FilePtr file = beginRead(fileName);
  if (!file) return false;
  nq_LineReader lines(file.get());
  std::string_view line;
  if (!lines.next(line) || line.substr(0, 3) != "3DC") return reportError(FORMAT_ERROR);
  nq_MeshLists lists(merge);
  std::vector<int> vertexOf;  // file vertex -> mesh vertex
  enum { NONE, VERTICES, POLYGONS } section = NONE;
  int declaredPolygons = -1;
  std::vector<std::vector<int>> polygons;
  while (lines.next(line)) {
    if (hasWord(line, "Vrts")) section = VERTICES;
    if (hasWord(line, "Pgns")) section = POLYGONS;
    std::string_view rest = line;
    const std::string_view word = popWord(rest, "(:");
    if (section == VERTICES && word == "Posn") {
      const std::string numbers = numbersOf(rest);
      std::string_view text = numbers;
      double x = 0, y = 0, z = 0;
      if (!takeDouble(text, x) || !takeDouble(text, y) || !takeDouble(text, z)) {
        return reportError(DATA_ERROR);
      }
      vertexOf.push_back(lists.addPosition(nq_Vector(x, y, z)));
    } else if (section == POLYGONS && word == "PgSz") {
      const std::string numbers = numbersOf(rest);
      std::string_view text = numbers;
      if (!takeInt(text, declaredPolygons) || declaredPolygons < 0) return reportError(DATA_ERROR);
    } else if (section == POLYGONS && word == "Pgon") {
      const std::string numbers = numbersOf(rest);
      std::string_view text = numbers;
      std::vector<int> polygon;
      int index = 0;
      while (takeInt(text, index)) polygon.push_back(index);
      if (!trim(text).empty()) return reportError(DATA_ERROR);
      polygons.push_back(std::move(polygon));
    }
  }
  if (declaredPolygons >= 0 && declaredPolygons != static_cast<int>(polygons.size())) {
    return reportError(DATA_ERROR);
  }
  for (std::vector<int>& polygon : polygons) {
    for (int& index : polygon) {
      if (index < 0 || index >= static_cast<int>(vertexOf.size())) return reportError(DATA_ERROR);
      index = vertexOf[static_cast<std::size_t>(index)];
    }
    lists.addFace(std::move(polygon));
  }
  return buildTarget(lists, merge ? 1 : 0);
}
