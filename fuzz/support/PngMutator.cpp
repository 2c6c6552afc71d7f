#include "support/PngMutator.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size,
                                        std::size_t maxSize);

namespace nq_fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Pixel data larger than this is not inflated for mutation (the file then mutates as bytes).
constexpr std::size_t kMaxInflated = std::size_t{1} << 20;

struct Chunk {
  std::string type;
  Bytes data;
};

std::uint32_t bigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

void putBigEndian(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

bool parse(const std::uint8_t* data, std::size_t size, std::vector<Chunk>& chunks) {
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  std::size_t pos = 8;
  while (pos + 12 <= size) {
    const std::uint32_t length = bigEndian(data + pos);
    if (length > size - pos - 12) return false;
    Chunk chunk;
    chunk.type.assign(reinterpret_cast<const char*>(data + pos + 4), 4);
    chunk.data.assign(data + pos + 8, data + pos + 8 + length);
    chunks.push_back(std::move(chunk));
    pos += 12 + length;
  }
  return !chunks.empty();
}

Bytes serialize(const std::vector<Chunk>& chunks) {
  Bytes out(kSignature, kSignature + 8);
  for (const Chunk& chunk : chunks) {
    putBigEndian(out, static_cast<std::uint32_t>(chunk.data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), chunk.type.begin(), chunk.type.end());
    out.insert(out.end(), chunk.data.begin(), chunk.data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + chunk.data.size()));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
  }
  return out;
}

bool inflateAll(const Bytes& in, Bytes& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  std::uint8_t buffer[16384];
  int status = Z_OK;
  while (status == Z_OK && out.size() <= kMaxInflated) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // truncated stream: keep what came out
  }
  inflateEnd(&z);
  return out.size() <= kMaxInflated;
}

Bytes deflateAll(const Bytes& in, int level) {
  uLongf length = compressBound(static_cast<uLong>(in.size()));
  Bytes out(length);
  if (compress2(out.data(), &length, in.data(), static_cast<uLong>(in.size()), level) != Z_OK) {
    return {};
  }
  out.resize(length);
  return out;
}

// Replaces the pixel data by a mutation of its decompressed form, in one or two IDAT chunks.
bool mutatePixels(std::vector<Chunk>& chunks, std::size_t maxSize, std::minstd_rand& random) {
  Bytes compressed;
  std::size_t first = chunks.size();
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    if (chunks[i].type != "IDAT") continue;
    if (first == chunks.size()) first = i;
    compressed.insert(compressed.end(), chunks[i].data.begin(), chunks[i].data.end());
  }
  if (first == chunks.size()) return false;
  Bytes raw;
  if (!inflateAll(compressed, raw)) return false;
  raw.resize(std::max(raw.size(), std::size_t{1}));
  const std::size_t used = raw.size();
  raw.resize(std::max(used, std::min(kMaxInflated, std::max<std::size_t>(used * 2, 256))));
  raw.resize(LLVMFuzzerMutate(raw.data(), used, raw.size()));
  Bytes deflated = deflateAll(raw, static_cast<int>(random() % 10));
  if (deflated.empty() || deflated.size() > maxSize) return false;
  // Drop a tail now and then: pixel data that stops early.
  if (random() % 8 == 0) deflated.resize(random() % (deflated.size() + 1));
  std::vector<Chunk> result;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    if (i == first) {
      const std::size_t split = random() % 2 ? deflated.size() : random() % (deflated.size() + 1);
      result.push_back({"IDAT", Bytes(deflated.begin(), deflated.begin() + split)});
      if (split < deflated.size()) {
        result.push_back({"IDAT", Bytes(deflated.begin() + split, deflated.end())});
      }
    } else if (chunks[i].type != "IDAT") {
      result.push_back(std::move(chunks[i]));
    }
  }
  chunks = std::move(result);
  return true;
}

// Sets one header field to a value at an edge of what readers handle.
bool mutateHeader(std::vector<Chunk>& chunks, std::minstd_rand& random) {
  for (Chunk& chunk : chunks) {
    if (chunk.type != "IHDR" || chunk.data.size() < 13) continue;
    static const std::uint32_t sizes[] = {0,    1,     2,     3,     7,     8,          9,
                                          63,   64,    65,    255,   256,   1023,       4096,
                                          8193, 16383, 16384, 16385, 65536, 0x7fffffff, 0xffffffff};
    static const std::uint8_t depths[] = {0, 1, 2, 3, 4, 8, 16, 32, 255};
    static const std::uint8_t colourTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 255};
    Bytes& h = chunk.data;
    const std::uint32_t size = sizes[random() % (sizeof sizes / sizeof sizes[0])];
    Bytes value;
    putBigEndian(value, size);
    switch (random() % 6) {
      case 0:
        std::copy(value.begin(), value.end(), h.begin());
        break;
      case 1:
        std::copy(value.begin(), value.end(), h.begin() + 4);
        break;
      case 2:
        h[8] = depths[random() % sizeof depths];
        break;
      case 3:
        h[9] = colourTypes[random() % sizeof colourTypes];
        break;
      case 4:
        h[12] = static_cast<std::uint8_t>(random() % 3);  // interlace, 2 invalid
        break;
      default:
        h[10 + random() % 2] = static_cast<std::uint8_t>(random() % 2);  // compression, filter
        break;
    }
    return true;
  }
  return false;
}

// Adds, removes, duplicates or moves a chunk; added ones are the kinds that change decoding.
bool mutateChunkList(std::vector<Chunk>& chunks, std::minstd_rand& random) {
  const std::size_t n = chunks.size();
  switch (random() % 4) {
    case 0: {
      Chunk added;
      const int kind = static_cast<int>(random() % 3);
      added.type = kind == 0 ? "PLTE" : kind == 1 ? "tRNS" : "IEND";
      const std::size_t entries = random() % 257;
      added.data.resize(kind == 0 ? entries * 3 : kind == 1 ? entries : 0);
      for (std::uint8_t& b : added.data) b = static_cast<std::uint8_t>(random());
      chunks.insert(chunks.begin() + static_cast<long>(1 + random() % n), std::move(added));
      return true;
    }
    case 1:
      if (n < 2) return false;
      chunks.erase(chunks.begin() + static_cast<long>(random() % n));
      return true;
    case 2: {
      const Chunk copy = chunks[random() % n];
      chunks.insert(chunks.begin() + static_cast<long>(random() % (n + 1)), copy);
      return true;
    }
    default:
      if (n < 2) return false;
      std::swap(chunks[random() % n], chunks[random() % n]);
      return true;
  }
}

// libFuzzer's byte mutation applied to one chunk's payload.
bool mutatePayload(std::vector<Chunk>& chunks, std::size_t maxSize, std::minstd_rand& random) {
  Chunk& chunk = chunks[random() % chunks.size()];
  const std::size_t used = chunk.data.size();
  const std::size_t capacity = std::min(maxSize, used * 2 + 16);
  chunk.data.resize(std::max(capacity, used));
  chunk.data.resize(LLVMFuzzerMutate(chunk.data.data(), used, chunk.data.size()));
  return true;
}

}  // namespace

std::size_t mutatePng(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                      unsigned int seed) {
  std::minstd_rand random(seed);
  std::vector<Chunk> chunks;
  // Now and then, and for anything that is not chunked PNG, plain byte mutation.
  if (random() % 8 == 0 || !parse(data, size, chunks)) return LLVMFuzzerMutate(data, size, maxSize);
  bool changed = false;
  for (int tries = 0; tries < 4 && !changed; ++tries) {
    switch (random() % 8) {
      case 0:
      case 1:
      case 2:
        changed = mutatePixels(chunks, maxSize, random);
        break;
      case 3:
      case 4:
        changed = mutateHeader(chunks, random);
        break;
      case 5:
        changed = mutateChunkList(chunks, random);
        break;
      default:
        changed = mutatePayload(chunks, maxSize, random);
        break;
    }
  }
  const Bytes out = serialize(chunks);
  if (!changed || out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

}  // namespace nq_fuzz
