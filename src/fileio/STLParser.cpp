#include <nq/fileio/STLParser.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <nq/fileio/LineReader.h>
#include <nq/fileio/MeshLists.h>

namespace {

constexpr long long kHeaderBytes = 84;
constexpr long long kFacetBytes = 50;

std::uint32_t littleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

float littleEndianFloat(const unsigned char* bytes) {
  const std::uint32_t bits = littleEndian32(bytes);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The first word of a line (blanks and tabs skipped), the rest after it in `rest`.
std::string_view firstWord(std::string_view line, std::string_view& rest) {
  std::size_t begin = 0;
  while (begin < line.size() && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
  std::size_t end = begin;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
  rest = line.substr(end);
  return line.substr(begin, end - begin);
}

bool containsNoCase(std::string_view text, std::string_view word) {
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (nq_ParserBase::equalsNoCase(text.substr(i, word.size()), word)) return true;
  }
  return false;
}

}  // namespace

bool nq_STLParser::read(const std::string& fileName, bool merge) {
  nq_FilePtr file = beginRead(fileName);
  if (!file) return false;
  nq_MeshLists lists(merge);
  const long long size = fileSize(file.get());
  unsigned char header[kHeaderBytes];
  bool binary = false;
  long long facets = 0;
  if (size >= kHeaderBytes && std::fread(header, 1, kHeaderBytes, file.get()) == kHeaderBytes) {
    facets = littleEndian32(header + 80);
    binary = kHeaderBytes + kFacetBytes * facets == size;
  }
  if (binary) {
    if (!readBinary(file.get(), facets, lists)) return false;
  } else {
    std::rewind(file.get());
    if (!readText(file.get(), lists)) return false;
  }
  return buildTarget(lists, merge ? 1 : 0);
}

bool nq_STLParser::readBinary(std::FILE* file, long long facets, nq_MeshLists& lists) {
  constexpr std::size_t kChunk = 4096;
  std::vector<unsigned char> chunk(kChunk * kFacetBytes);
  for (long long done = 0; done < facets;) {
    const std::size_t n = static_cast<std::size_t>(std::min<long long>(kChunk, facets - done));
    if (std::fread(chunk.data(), kFacetBytes, n, file) != n) return reportError(DATA_ERROR);
    for (std::size_t f = 0; f < n; ++f) {
      const unsigned char* facet = chunk.data() + f * kFacetBytes + 12;  // past the normal
      std::vector<int> corners(3);
      for (int c = 0; c < 3; ++c) {
        const double x = littleEndianFloat(facet + 12 * c);
        const double y = littleEndianFloat(facet + 12 * c + 4);
        const double z = littleEndianFloat(facet + 12 * c + 8);
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
          return reportError(DATA_ERROR);
        }
        corners[c] = lists.addPosition(nq_Vector(x, y, z));
      }
      lists.addFace(std::move(corners));
    }
    done += static_cast<long long>(n);
  }
  return true;
}

bool nq_STLParser::readText(std::FILE* file, nq_MeshLists& lists) {
  nq_LineReader lines(file);
  std::string_view line;
  if (!lines.next(line) || !containsNoCase(line, "solid")) return reportError(FORMAT_ERROR);
  bool inFacet = false;
  std::vector<int> corners;
  while (lines.next(line)) {
    std::string_view rest;
    const std::string_view word = firstWord(line, rest);
    if (equalsNoCase(word, "vertex")) {
      if (!inFacet) continue;
      double x = 0, y = 0, z = 0;
      if (!takeDouble(rest, x) || !takeDouble(rest, y) || !takeDouble(rest, z)) {
        return reportError(DATA_ERROR);
      }
      corners.push_back(lists.addPosition(nq_Vector(x, y, z)));
    } else if (equalsNoCase(word, "outer")) {
      if (inFacet) return reportError(DATA_ERROR);
      inFacet = true;
      corners.clear();
    } else if (equalsNoCase(word, "endloop")) {
      if (!inFacet || corners.size() < 3) return reportError(DATA_ERROR);
      lists.addFace(std::move(corners));
      corners = std::vector<int>();
      corners.reserve(3);
      inFacet = false;
    }
  }
  if (inFacet) return reportError(DATA_ERROR);
  return true;
}
