// Consistency checks and debug prints of the four topology elements.
#include <cstdarg>
#include <cstdio>
#include <string>

#include <nq/base/Error.h>
#include <nq/solid/Edge.h>
#include <nq/solid/Loop.h>
#include <nq/solid/Vertex.h>

namespace {

void reportCheck(const char* cls, int code, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void reportCheck(const char* cls, int code, const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  nq_ReportError(cls, "Check", code, text);
}

int idOf(const nq_Topology* t) { return t ? t->getID() : -1; }

}  // namespace

bool nq_Vertex::Check() const {
  if (oneHalf_ && oneHalf_->getVertex() != this) {
    reportCheck("nq_Vertex", 1, "Vertex[%d] ... Half[%d] ERROR", getID(), oneHalf_->getID());
    return false;
  }
  return true;
}

bool nq_Half::Check() const {
  bool ok = true;
  if (next_ && next_->getPrev() != this) {
    reportCheck("nq_Half", 1, "Half[%d] ... next[%d] ERROR!!", getID(), next_->getID());
    ok = false;
  }
  if (prev_ && prev_->getNext() != this) {
    reportCheck("nq_Half", 2, "Half[%d] ... prev[%d] ERROR!!", getID(), prev_->getID());
    ok = false;
  }
  return ok;
}

bool nq_Edge::Check() const {
  bool ok = true;
  if (left_ && left_->getEdge() != this) {
    reportCheck("nq_Edge", 1, "Edge[%d] ... leftH[%d] ERROR!!", getID(), left_->getID());
    ok = false;
  }
  if (right_ && right_->getEdge() != this) {
    reportCheck("nq_Edge", 2, "Edge[%d] ... rightH[%d] ERROR!!", getID(), right_->getID());
    ok = false;
  }
  return ok;
}

bool nq_Loop::Check(int maxSteps) const {
  if (!oneHalf_) return true;
  const char* const form = "Loop[%d] ... Half[%d] ERROR";
  if (oneHalf_->getLoop() != this) {
    reportCheck("nq_Loop", 1, form, getID(), oneHalf_->getID());
    return false;
  }
  nq_Half* h = oneHalf_->getNext();
  if (!h || h->getPrev() != oneHalf_) {
    reportCheck("nq_Loop", 2, form, getID(), idOf(h));
    return false;
  }
  for (int steps = 0; h != oneHalf_; ++steps) {
    if (h->getLoop() != this) {
      reportCheck("nq_Loop", 3, form, getID(), h->getID());
      return false;
    }
    nq_Half* next = h->getNext();
    if (!next || next->getPrev() != h || steps >= maxSteps) {
      reportCheck("nq_Loop", 4, form, getID(), idOf(next));
      return false;
    }
    h = next;
  }
  return true;
}

void nq_Vertex::Print() const {
  nq_PrintError("Vertex[%d] = {", getID());
  nq_PrintError("\tpos = (%g, %g, %g)", position_.x, position_.y, position_.z);
  if (normalDefined_ && normal_) {
    nq_PrintError("\tnorm = (%g, %g, %g)", normal_->x, normal_->y, normal_->z);
  } else {
    nq_PrintError("\tnorm = (NULL)");
  }
  if (oneHalf_) {
    nq_PrintError("\tpH = %d", oneHalf_->getID());
  } else {
    nq_PrintError("\toneH = NULL");
  }
  nq_ReportError("}");
}

void nq_Half::Print() const {
  nq_PrintError("Half[%d] = {", getID());
  nq_PrintError("\tv = %d", idOf(vertex_));
  if (next_) {
    nq_PrintError("\tnH = %d", next_->getID());
  } else {
    nq_PrintError("\tnH = NULL");
  }
  if (prev_) {
    nq_PrintError("\tpH = %d", prev_->getID());
  } else {
    nq_PrintError("\tpH = NULL");
  }
  nq_PrintError("\tpE = %d", idOf(edge_));
  if (loop_) {
    nq_PrintError("\tpL = %d", loop_->getID());
  } else {
    nq_PrintError("\tpL = NULL");
  }
  nq_ReportError("}");
}

void nq_Edge::Print() const {
  nq_PrintError("Edge[%d] = {", getID());
  nq_PrintError("\tlH = %d", idOf(left_));
  nq_PrintError("\trH = %d", idOf(right_));
  nq_ReportError("}");
}

void nq_Loop::Print() const {
  nq_PrintError("Loop[%d] = {", getID());
  if (oneHalf_) {
    nq_PrintError("\t1H = %d", oneHalf_->getID());
  } else {
    nq_PrintError("\t1H = NULL");
  }
  nq_ReportError("}");
}
