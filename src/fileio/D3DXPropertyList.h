#pragma once

#include <string>

#include <nq/math/Matrix.h>
#include <nq/model/Tree.h>

// One node of a DirectX file's chunk tree: a template instance with its template and object
// names; a frame node also carries its FrameTransformMatrix (identity by default).
class nq_D3DXPropertyList : public nq_TreeBaseObject {
 public:
  nq_D3DXPropertyList(std::string templateName, std::string objectName)
      : templateName(std::move(templateName)), objectName(std::move(objectName)) {}

  std::string templateName;
  std::string objectName;
  nq_Matrix matrix;
  // Index of the bone built from this frame node; -1 for other nodes.
  int frame = -1;

  bool isFrame() const { return templateName == "Frame"; }
  static nq_D3DXPropertyList* of(const nq_TreeData* node) {
    return node ? static_cast<nq_D3DXPropertyList*>(node->getObject()) : nullptr;
  }
};
