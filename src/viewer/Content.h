#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nq/fileio/BVHMotion.h>
#include <nq/shape/IndexFaceSet.h>

#include "viewer/Formats.h"

namespace nqview {

// What a file gave the viewer: the meshes to show (an MQO document gives one per object), or a
// motion whose joints the viewer draws as a skeleton.
struct Content {
  std::vector<std::unique_ptr<nq_IndexFaceSet>> meshes;
  std::unique_ptr<nq_BVHMotion> motion;

  int vertexCount() const;
  int faceCount() const;
  int materialCount() const;
  bool empty() const { return meshes.empty() && !motion; }
};

// Reads the file as `format` into `content` (replacing what it held). False with `error` set
// to a message saying what went wrong (the toolkit's own report when it made one).
bool readContent(const std::string& path, Format format, Content& content, std::string& error);

// Writes the content's meshes as one mesh in `format`. False with `error` set when the format
// cannot be written, the content has no mesh or the file cannot be written.
bool writeContent(const Content& content, const std::string& path, Format format,
                  std::string& error);

// The names of the objects of an MQO document ("Object \"name\" {" lines), in file order.
std::vector<std::string> mqoObjectNames(const std::string& path);

}  // namespace nqview
