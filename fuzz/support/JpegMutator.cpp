#include "support/JpegMutator.h"

#include <cstring>
#include <random>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size,
                                        std::size_t maxSize);

namespace nq_fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A marker segment (marker byte, payload without the length field); the last one is the start
// of scan, whose entropy-coded data and everything after it are kept in `tail`.
struct Segment {
  std::uint8_t marker;
  Bytes payload;
};

bool isFrameHeader(std::uint8_t m) {
  return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
}

bool parse(const std::uint8_t* data, std::size_t size, std::vector<Segment>& segments,
           Bytes& tail) {
  if (size < 4 || data[0] != 0xff || data[1] != 0xd8) return false;
  std::size_t pos = 2;
  while (pos + 4 <= size && data[pos] == 0xff) {
    const std::uint8_t marker = data[pos + 1];
    const std::size_t length = (std::size_t{data[pos + 2]} << 8) | data[pos + 3];
    if (length < 2 || pos + 2 + length > size) return false;
    segments.push_back({marker, Bytes(data + pos + 4, data + pos + 2 + length)});
    pos += 2 + length;
    if (marker == 0xda) {
      tail.assign(data + pos, data + size);
      return true;
    }
  }
  return false;
}

Bytes serialize(const std::vector<Segment>& segments, const Bytes& tail) {
  Bytes out = {0xff, 0xd8};
  for (const Segment& s : segments) {
    const std::size_t length = s.payload.size() + 2;
    if (length > 0xffff) return {};
    out.insert(out.end(), {0xff, s.marker, static_cast<std::uint8_t>(length >> 8),
                           static_cast<std::uint8_t>(length)});
    out.insert(out.end(), s.payload.begin(), s.payload.end());
  }
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

template <typename T, std::size_t N>
T pick(const T (&values)[N], std::minstd_rand& random) {
  return values[random() % N];
}

void put16(Bytes& b, std::size_t at, unsigned v) {
  if (at + 1 >= b.size()) return;
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}

// Frame header: precision, height, width, component count, then 3 bytes per component
// (identifier, sampling factors, quantisation table).
bool mutateFrame(std::vector<Segment>& segments, std::minstd_rand& random) {
  for (Segment& s : segments) {
    if (!isFrameHeader(s.marker) || s.payload.size() < 6) continue;
    static const unsigned sizes[] = {0, 1, 2, 7, 8, 9, 15, 16, 17, 255, 256, 2048, 4096,
                                     8192, 16383, 16384, 16385, 65500, 65535};
    static const std::uint8_t samplings[] = {0x00, 0x11, 0x12, 0x21, 0x22, 0x14, 0x41,
                                             0x44, 0x55, 0xff};
    static const std::uint8_t frameTypes[] = {0xc0, 0xc1, 0xc2, 0xc3, 0xc5, 0xc9, 0xca, 0xcb};
    Bytes& p = s.payload;
    const std::size_t components = (p.size() - 6) / 3;
    switch (random() % 7) {
      case 0:
        put16(p, 1, pick(sizes, random));
        break;
      case 1:
        put16(p, 3, pick(sizes, random));
        break;
      case 2:
        p[0] = static_cast<std::uint8_t>(random() % 3 == 0 ? random() : (random() % 2 ? 8 : 12));
        break;
      case 3:
        p[5] = static_cast<std::uint8_t>(random() % 6);
        break;
      case 4:
        if (components == 0) return false;
        p[6 + 3 * (random() % components) + 1] = pick(samplings, random);
        break;
      case 5:
        if (components == 0) return false;
        p[6 + 3 * (random() % components) + 2] = static_cast<std::uint8_t>(random() % 5);
        break;
      default:
        s.marker = pick(frameTypes, random);
        break;
    }
    return true;
  }
  return false;
}

bool mutateSegments(std::vector<Segment>& segments, std::minstd_rand& random) {
  const std::size_t n = segments.size();
  switch (random() % 4) {
    case 0: {  // a restart interval at an edge
      static const unsigned intervals[] = {0, 1, 2, 3, 255, 65535};
      Segment dri{0xdd, Bytes(2)};
      put16(dri.payload, 0, pick(intervals, random));
      segments.insert(segments.begin() + static_cast<long>(random() % n), dri);
      return true;
    }
    case 1:  // drop a segment before the scan
      if (n < 2) return false;
      segments.erase(segments.begin() + static_cast<long>(random() % (n - 1)));
      return true;
    case 2: {  // copy one before the scan
      const Segment copy = segments[random() % n];
      segments.insert(segments.begin() + static_cast<long>(random() % n), copy);
      return true;
    }
    default: {  // byte mutation of one payload
      Segment& s = segments[random() % n];
      const std::size_t used = s.payload.size();
      s.payload.resize(used * 2 + 16);
      s.payload.resize(LLVMFuzzerMutate(s.payload.data(), used, s.payload.size()));
      return true;
    }
  }
}

// The entropy-coded data: cut short, or given an end, restart or other marker in the middle.
bool mutateScanData(Bytes& tail, std::minstd_rand& random) {
  if (tail.empty()) return false;
  const std::size_t at = random() % tail.size();
  if (random() % 2) {
    tail.resize(at);
    if (random() % 2) tail.insert(tail.end(), {0xff, 0xd9});
  } else {
    static const std::uint8_t markers[] = {0xd9, 0xd0, 0xd3, 0xd7, 0xda, 0xc4, 0xdb, 0x00};
    tail.insert(tail.begin() + static_cast<long>(at), {0xff, pick(markers, random)});
  }
  return true;
}

}  // namespace

std::size_t mutateJpeg(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                       unsigned int seed) {
  std::minstd_rand random(seed);
  std::vector<Segment> segments;
  Bytes tail;
  if (random() % 4 == 0 || !parse(data, size, segments, tail)) {
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  bool changed = false;
  switch (random() % 3) {
    case 0:
      changed = mutateFrame(segments, random);
      break;
    case 1:
      changed = mutateSegments(segments, random);
      break;
    default:
      changed = mutateScanData(tail, random);
      break;
  }
  const Bytes out = changed ? serialize(segments, tail) : Bytes();
  if (out.empty() || out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

}  // namespace nq_fuzz
