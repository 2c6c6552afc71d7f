#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nq/fileio/D3DXParser.h>
#include <nq/fileio/D3DXPropertyList.h>
#include <nq/model/Tree.h>

// Where a DirectX read stands: the chunk tree, the open node, the mesh and animation nodes.
struct nq_D3DXParser::State {
  std::unique_ptr<nq_Tree> tree;
  nq_TreeData* current = nullptr;
  nq_TreeData* meshNode = nullptr;
  nq_TreeData* animationNode = nullptr;
  nq_D3DXFrameAnimation* animation = nullptr;
  std::vector<nq_TreeData*> frameNodes;
  std::string pendingHeader;
  bool skinWeights = false;
};

// The nearest frame node above `node` (null when there is none).
inline nq_TreeData* nq_D3DXEnclosingFrame(const nq_TreeData* node) {
  for (nq_TreeData* up = node ? node->getParent() : nullptr; up; up = up->getParent()) {
    const nq_D3DXPropertyList* list = nq_D3DXPropertyList::of(up);
    if (list && list->isFrame()) return up;
  }
  return nullptr;
}
