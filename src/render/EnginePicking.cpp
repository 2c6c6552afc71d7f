#include <GL/gl.h>
#include <GL/glu.h>

#include <nq/base/Error.h>
#include <nq/render/GraphicsEngine.h>
#include <nq/render/Picking.h>
#include <nq/scene/DisplayLink.h>

namespace {
// Selection depths are integers scaled by 2^32 - 1; dividing brings them back to 0..1.
constexpr double kDepthScale = 4294967295.0;
}  // namespace

void nq_GraphicsEngine::pick(nq_PickData* data, int size, int x, int y) {
  if (data == nullptr) return;
  GLint hits = selectionPass(size, x, y);
  while (hits < 0 && selectionBuffer_.size() < static_cast<size_t>(kMaxSelectionBufferSize)) {
    selectionBuffer_.assign(selectionBuffer_.size() * 2, 0u);
    hits = selectionPass(size, x, y);
  }
  data->clear();
  if (hits > 0) {
    collectHits(hits, *data);
  } else if (hits < 0) {
    nq_ReportError("nq_GraphicsEngine", "pick", 1, "Selection Buffer Overflow.");
  }
  reproject();
}

int nq_GraphicsEngine::selectionPass(int size, int x, int y) {
  glViewport(0, 0, width_, height_);
  glGetIntegerv(GL_VIEWPORT, viewport_);
  glSelectBuffer(static_cast<GLsizei>(selectionBuffer_.size()), selectionBuffer_.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPickMatrix(x, height_ - y, size, size, viewport_);
  applyProjection(-1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 0.0, 1.0, 0.0);
  if (display_ != nullptr) applyCameraTransform(display_->getCamera());
  modelPass(true, false);
  return glRenderMode(GL_RENDER);
}

// Each record: name count, minimum and maximum depth, then the names (model, element).
void nq_GraphicsEngine::collectHits(int hits, nq_PickData& data) const {
  const unsigned int* record = selectionBuffer_.data();
  const unsigned int* end = record + selectionBuffer_.size();
  for (int h = 0; h < hits && end - record >= 3; ++h) {
    const unsigned int names = record[0];
    if (static_cast<size_t>(end - record - 3) < names) break;
    const unsigned int* name = record + 3;
    if (names >= 2) {
      const unsigned int modelName = name[0];
      const unsigned int element = name[1];
      nq_Model* model = modelName < pickList_.size() ? pickList_[modelName] : nullptr;
      // An element name is 3 * index + kind: 7 gives index 2 and remainder 1, an edge.
      const int kind = element % 3 == 0 ? NQ_OBJ_LOOP : element % 3 == 1 ? NQ_OBJ_EDGE
                                                                        : NQ_OBJ_VERTEX;
      data.append(model, static_cast<int>(element / 3), kind, record[1] / kDepthScale,
                  record[2] / kDepthScale);
    }
    record += 3 + names;
  }
}
