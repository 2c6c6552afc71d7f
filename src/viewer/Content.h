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
  // The meshes' palettes are one and the same (an MQO document's materials).
  bool sharedPalette = false;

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

// An MQO document cut into its top-level chunks, so that each object is read from a text of
// its own (with the materials) instead of from the whole document again.
struct MQOChunks {
  std::string materials;  // the "Material" chunk, or empty
  // Each object's name ("Object \"name\" {") and text, in file order.
  std::vector<std::pair<std::string, std::string>> objects;
};
MQOChunks splitMQO(const std::string& path);

}  // namespace nqview
