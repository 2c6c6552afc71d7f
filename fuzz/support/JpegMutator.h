#pragma once

#include <cstddef>
#include <cstdint>

namespace nq_fuzz {

// Structure-aware mutation of a JPEG file for libFuzzer's custom-mutator hook. libjpeg is not
// instrumented, so coverage cannot guide byte flips through its marker parser; this edits the
// file as marker segments instead: frame header fields set to edge values (size, precision,
// components, sampling factors), the frame type, restart intervals, segments dropped or copied,
// and the scan data cut short or given stray markers. Segment lengths stay consistent. Inputs
// that do not parse get libFuzzer's own mutation.
std::size_t mutateJpeg(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                       unsigned int seed);

}  // namespace nq_fuzz
