#include "viewer/Status.h"

#include <nq/base/BaseObject.h>

namespace nqview {

namespace {

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string countsText(int vertices, int faces, int materials) {
  return counted(vertices, "vertex", "vertices") + ", " + counted(faces, "face", "faces") + ", " +
         counted(materials, "material", "materials");
}

std::string motionText(int joints, int frames) {
  return counted(joints, "joint", "joints") + ", " + counted(frames, "frame", "frames");
}

std::string elementText(int kind, int id, int mesh) {
  const char* name = nullptr;
  switch (kind) {
    case NQ_OBJ_VERTEX: name = "vertex"; break;
    case NQ_OBJ_EDGE: name = "edge"; break;
    case NQ_OBJ_LOOP: name = "face"; break;
    default: return std::string();
  }
  std::string text = mesh > 0 ? "mesh " + std::to_string(mesh) + " " : std::string();
  return text + name + " " + std::to_string(id);
}

std::string statusLine(const std::string& name, const std::string& counts,
                       const std::string& picked) {
  std::string line = name + ": " + counts;
  if (!picked.empty()) line += " | " + picked;
  return line;
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace nqview
