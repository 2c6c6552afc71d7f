#include <nq/solid/Vertex.h>

#include <nq/solid/Edge.h>
#include <nq/solid/Loop.h>

void nq_Vertex::Init(int id) {
  initTopology(id, NQ_TOPO_VERTEX);
  drawSize_ = -1.0;
  oneHalf_ = nullptr;
  normal_.reset();
  normalDefined_ = normalFailed_ = 0;
}

void nq_Vertex::computeNormal() {
  nq_Half* const start = oneHalf_;
  nq_Vector sum;
  int collected = 0;
  if (start) {
    nq_Half* h = start;
    do {
      if (nq_Loop* loop = h->getLoop()) {
        const nq_Vector* n = loop->getNormal();
        if (!n) return;  // stays undefined: asked again next time
        sum += *n;
        ++collected;
      }
      nq_Half* mate = h->getMate();
      h = mate ? mate->getNext() : nullptr;
      if (!h) {
        normalFailed_ = 1;
        return;
      }
    } while (h != start);
  }
  if (collected == 0) {
    normalFailed_ = 1;
    if (normal_) normal_->set(0.0, 0.0, 1.0);
    return;
  }
  if (!sum.normalize()) {
    normalFailed_ = 1;
    return;
  }
  if (!normal_) normal_ = std::make_unique<nq_Vector>();
  *normal_ = sum;
  normalDefined_ = 1;
}

const nq_Vector* nq_Vertex::getNormalPtr() {
  if (!normalDefined_ && !normalFailed_) computeNormal();
  return normal_.get();
}

nq_Vector nq_Vertex::getNormal() {
  const nq_Vector* n = getNormalPtr();
  return n ? *n : nq_Vector(0.0, 0.0, 1.0);
}

void nq_Vertex::copyFields(const nq_Vertex& other) {
  position_ = other.position_;
  if (other.normal_) {
    normal_ = std::make_unique<nq_Vector>(*other.normal_);
  } else {
    normal_.reset();
  }
  normalDefined_ = other.normalDefined_;
  normalFailed_ = other.normalFailed_;
  copyMaterial(other);
  drawSize_ = other.drawSize_;
}
