#include "viewer/Formats.h"

#include <cctype>
#include <sstream>

namespace nqview {

const std::vector<FormatInfo>& formatTable() {
  // The native file holds a topology store: it is read into one and its loops are shown;
  // writing turns the mesh into a solid first.
  static const std::vector<FormatInfo> table = {
      {Format::NATIVE_TEXT, "native text", ".nqd", true, true},
      {Format::NATIVE_BINARY, "native binary", ".nqb", true, true},
      {Format::STL, "STL", ".stl", true, true},
      {Format::DXF, "DXF", ".dxf", true, true},
      {Format::VRML, "VRML", ".wrl .vrml", true, true},
      {Format::MQO, "MQO", ".mqo", true, true},
      {Format::SMF, "SMF", ".smf", true, false},
      {Format::HRC, "HRC", ".hrc", true, false},
      {Format::RDS, "RDS", ".rds", true, false},
      {Format::SRF, "SRF", ".srf", true, false},
      {Format::DIRECTX, "DirectX", ".x", true, false},
      {Format::BVH, "BVH", ".bvh", true, false},
  };
  return table;
}

Format formatFromPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return Format::UNKNOWN;
  }
  std::string extension = path.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const FormatInfo& info : formatTable()) {
    std::istringstream words(info.extensions);
    std::string word;
    while (words >> word) {
      if (word == extension) return info.format;
    }
  }
  return Format::UNKNOWN;
}

const FormatInfo& formatInfo(Format format) {
  static const FormatInfo unknown = {Format::UNKNOWN, "unknown", "", false, false};
  for (const FormatInfo& info : formatTable()) {
    if (info.format == format) return info;
  }
  return unknown;
}

bool canRead(Format format) { return formatInfo(format).readable; }
bool canWrite(Format format) { return formatInfo(format).writable; }

std::string formatList(bool writable) {
  std::string list;
  for (const FormatInfo& info : formatTable()) {
    if (writable ? !info.writable : !info.readable) continue;
    if (!list.empty()) list += ", ";
    list += info.name;
    list += " (";
    list += info.extensions;
    list += ")";
  }
  return list;
}

}  // namespace nqview
