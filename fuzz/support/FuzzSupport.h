#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class nq_Image;

// Helpers shared by the fuzz targets.
namespace nq_fuzz {

// Once per process: a small allocation limit, so that a header asking for a big (allowed) image
// costs milliseconds rather than seconds and the fuzzer keeps exploring. Error reports stay off.
// Every target calls it at the start of each input; only the first call does anything.
void setUp();

// Writes the input to this process's scratch file and returns its path (for the file readers).
const std::string& writeScratchFile(const std::uint8_t* data, std::size_t size);

// Reads every byte of a successfully read image's buffer (as OpenGL would on upload) and checks
// the image's size against its buffer, so that a buffer too small for what it claims to hold
// shows under AddressSanitizer. Traps on an inconsistent image.
void touchImage(const nq_Image& image);

}  // namespace nq_fuzz
