#pragma once

#include <cstddef>
#include <cstdint>

namespace nq_fuzz {

// Structure-aware mutation of a PNG file for libFuzzer's custom-mutator hook. libpng itself is
// not instrumented, so plain byte flips mostly die at a chunk checksum or in inflate; this
// mutates the file as chunks instead: the decompressed pixel data (re-deflated afterwards), the
// header fields (set to edge values), chunk payloads, order and presence, and then writes every
// length and checksum correctly. Inputs that are not chunked PNG get libFuzzer's own mutation.
std::size_t mutatePng(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                      unsigned int seed);

}  // namespace nq_fuzz
