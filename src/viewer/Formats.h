#pragma once

#include <string>
#include <vector>

namespace nqview {

// The file kinds the viewer knows, chosen by a file name's extension.
enum class Format {
  UNKNOWN,
  NATIVE_TEXT,    // .nqd, the toolkit's data file (text form; either form is read)
  NATIVE_BINARY,  // .nqb, the same in binary form
  STL,
  DXF,
  VRML,
  SMF,
  HRC,
  RDS,
  SRF,
  MQO,
  DIRECTX,
  BVH
};

struct FormatInfo {
  Format format;
  const char* name;
  // Lower-case extensions with their dot, blank-separated; the first is the one to write.
  const char* extensions;
  bool readable;
  bool writable;
};

// Every known format, in the order the usage text lists them.
const std::vector<FormatInfo>& formatTable();
// The format of a file name by its extension (any case); UNKNOWN when none matches.
Format formatFromPath(const std::string& path);
const FormatInfo& formatInfo(Format format);
bool canRead(Format format);
bool canWrite(Format format);
// "STL (.stl), DXF (.dxf), ..." of the readable or the writable formats.
std::string formatList(bool writable);

}  // namespace nqview
