#include "NativeBody.h"

#include <string>
#include <string_view>

#include <nq/fileio/ParserBase.h>

namespace {

using P = nq_ParserBase;
using R = nq_NativeRecords;

constexpr int kCountError = 9;
constexpr int kAdminError = -1;

// Error codes of the four sections: tag, record.
constexpr int kTagError[4] = {1, 3, 5, 7};
constexpr int kDataError[4] = {2, 4, 6, 8};

struct TextSource {
  std::FILE* file;
  std::string line;
  std::string_view rest;

  bool next() {
    if (!P::getLine(file, line)) return false;
    rest = line;
    return true;
  }
  // The next line, whose first word must be `tag`.
  bool tagged(std::string_view tag) { return next() && P::popWord(rest) == tag; }
  bool ints(int* out, int n) {
    for (int i = 0; i < n; ++i) {
      if (!P::takeInt(rest, out[i])) return false;
    }
    return true;
  }
  bool reals(double* out, int n) {
    for (int i = 0; i < n; ++i) {
      if (!P::takeDouble(rest, out[i])) return false;
    }
    return true;
  }
};

int readTextAdmin(TextSource& in, R& r) {
  const char* tags[4] = {"vadmin", "hadmin", "eadmin", "ladmin"};
  for (int k = 0; k < 4; ++k) {
    int head[2] = {0, 0};
    if (!in.tagged(tags[k]) || !in.next() || !in.ints(head, 2)) return kAdminError;
    if (head[0] < 0 || head[0] > r.counts[k]) return kAdminError;
    for (int i = 0; i < head[0]; ++i) {
      int id = 0;
      if (!in.next() || !in.ints(&id, 1)) return kAdminError;
      r.freeLists[k].push_back(id);
    }
  }
  return 0;
}

}  // namespace

int nq_ReadNativeText(std::FILE* file, bool sizeFlag, R& r) {
  TextSource in{file, {}, {}};
  if (!in.next()) return kCountError;
  P::popWord(in.rest);  // the leading word is not compared
  if (!in.ints(r.counts.data(), 4)) return kCountError;
  for (int c : r.counts) {
    if (c < 0) return kCountError;
  }
  if (!in.tagged("vData")) return kTagError[R::VERTEX];
  for (int i = 0; i < r.counts[R::VERTEX]; ++i) {
    R::Vertex v{};
    double xyz[3];
    v.size = -1.0;
    int head[4];
    if (!in.tagged("v") || !in.ints(head, 4) || !in.reals(xyz, 3) ||
        (sizeFlag && !in.reals(&v.size, 1))) {
      return kDataError[R::VERTEX];
    }
    v = {head[0], head[1], head[2], head[3], xyz[0], xyz[1], xyz[2], v.size};
    if (!r.checkVertex(v, i)) return kDataError[R::VERTEX];
    r.vertices.push_back(v);
  }
  if (!in.tagged("hData")) return kTagError[R::HALF];
  for (int i = 0; i < r.counts[R::HALF]; ++i) {
    int f[5];
    if (!in.tagged("h") || !in.ints(f, 5)) return kDataError[R::HALF];
    R::Half h{f[0], f[1], f[2], f[3], f[4]};
    if (!r.checkHalf(h, i)) return kDataError[R::HALF];
    r.halves.push_back(h);
  }
  if (!in.tagged("eData")) return kTagError[R::EDGE];
  for (int i = 0; i < r.counts[R::EDGE]; ++i) {
    int f[5];
    double width = -1.0;
    if (!in.tagged("e") || !in.ints(f, 5) || (sizeFlag && !in.reals(&width, 1))) {
      return kDataError[R::EDGE];
    }
    R::Edge e{f[0], f[1], f[2], f[3], f[4], width};
    if (!r.checkEdge(e, i)) return kDataError[R::EDGE];
    r.edges.push_back(e);
  }
  if (!in.tagged("lData")) return kTagError[R::LOOP];
  for (int i = 0; i < r.counts[R::LOOP]; ++i) {
    int f[4];
    if (!in.tagged("l") || !in.ints(f, 4)) return kDataError[R::LOOP];
    R::Loop l{f[0], f[1], f[2], f[3]};
    if (!r.checkLoop(l, i)) return kDataError[R::LOOP];
    r.loops.push_back(l);
  }
  return readTextAdmin(in, r);
}

namespace {

struct BinarySource {
  std::FILE* file;
  bool ints(std::int32_t* out, std::size_t n) { return P::readInts(file, out, n); }
  bool reals(double* out, std::size_t n) { return P::readDoubles(file, out, n); }
};

// The bytes the records of these counts take, without the free lists.
long long bodyBytes(const R& r, bool sizeFlag) {
  const long long sizes = sizeFlag ? 8 : 0;
  return 20LL + r.counts[R::VERTEX] * (12 + 24 + sizes) + r.counts[R::HALF] * 16LL +
         r.counts[R::EDGE] * (16 + sizes) + r.counts[R::LOOP] * 12LL + 4 * 8LL;
}

}  // namespace

int nq_ReadNativeBinary(std::FILE* file, bool sizeFlag, R& r) {
  BinarySource in{file};
  std::int32_t head[5];
  if (!in.ints(head, 5)) return kCountError;
  for (int k = 0; k < 4; ++k) {
    if (head[k] < 0) return kCountError;
    r.counts[k] = head[k];
  }
  // What the rest of the file can hold bounds the counts before anything is sized from them.
  const long long size = P::fileSize(file);
  const long long at = std::ftell(file);
  if (size >= 0 && at >= 0 && bodyBytes(r, sizeFlag) - 20 > size - at) return kCountError;
  if (size >= 0) {
    r.vertices.reserve(static_cast<std::size_t>(r.counts[R::VERTEX]));
    r.halves.reserve(static_cast<std::size_t>(r.counts[R::HALF]));
    r.edges.reserve(static_cast<std::size_t>(r.counts[R::EDGE]));
    r.loops.reserve(static_cast<std::size_t>(r.counts[R::LOOP]));
  }
  for (int i = 0; i < r.counts[R::VERTEX]; ++i) {
    std::int32_t f[3];
    double d[4] = {0, 0, 0, -1.0};
    if (!in.ints(f, 3) || !in.reals(d, sizeFlag ? 4 : 3)) return kDataError[R::VERTEX];
    R::Vertex v{i + 1, f[0], f[1], f[2], d[0], d[1], d[2], d[3]};
    if (!r.checkVertex(v, i)) return kDataError[R::VERTEX];
    r.vertices.push_back(v);
  }
  for (int i = 0; i < r.counts[R::HALF]; ++i) {
    std::int32_t f[4];
    if (!in.ints(f, 4)) return kDataError[R::HALF];
    R::Half h{i + 1, f[0], f[1], f[2], f[3]};
    if (!r.checkHalf(h, i)) return kDataError[R::HALF];
    r.halves.push_back(h);
  }
  for (int i = 0; i < r.counts[R::EDGE]; ++i) {
    std::int32_t f[4];
    double width = -1.0;
    if (!in.ints(f, 4) || (sizeFlag && !in.reals(&width, 1))) return kDataError[R::EDGE];
    R::Edge e{i + 1, f[0], f[1], f[2], f[3], width};
    if (!r.checkEdge(e, i)) return kDataError[R::EDGE];
    r.edges.push_back(e);
  }
  for (int i = 0; i < r.counts[R::LOOP]; ++i) {
    std::int32_t f[3];
    if (!in.ints(f, 3)) return kDataError[R::LOOP];
    R::Loop l{i + 1, f[0], f[1], f[2]};
    if (!r.checkLoop(l, i)) return kDataError[R::LOOP];
    r.loops.push_back(l);
  }
  for (int k = 0; k < 4; ++k) {
    std::int32_t admin[2];
    if (!in.ints(admin, 2) || admin[0] < 0 || admin[0] > r.counts[k]) return kAdminError;
    for (std::int32_t i = 0; i < admin[0]; ++i) {
      std::int32_t id = 0;
      if (!in.ints(&id, 1)) return kAdminError;
      r.freeLists[k].push_back(id);
    }
  }
  return 0;
}
