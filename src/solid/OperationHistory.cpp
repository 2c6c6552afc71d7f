// Recording commands and replaying them for undo and redo.
#include <nq/base/Error.h>
#include <nq/solid/Operation.h>

void nq_Operation::record(int code, std::initializer_list<int> ints,
                          std::initializer_list<bool> bools,
                          std::initializer_list<nq_Vector> vecs) {
  if (!historyMode_) return;
  history_.Open(code);
  for (int i : ints) history_.PushInt(i);
  for (bool b : bools) history_.PushBool(b);
  for (const nq_Vector& v : vecs) history_.PushVec(v);
  history_.Close();
}

void nq_Operation::setHistoryMode(bool on) {
  historyMode_ = on;
  if (!on) history_.Clear();
}

void nq_Operation::clearHistory() { history_.Clear(); }

void nq_Operation::setTesselateMode(bool on) {
  tesselateMode_ = on;
  for (nq_Loop* l = GetNextL(nullptr); l; l = GetNextL(l)) {
    l->setTesselateMode(on ? 1 : 0);
    if (on) l->getTesselateData();
  }
}

void nq_Operation::setHistoryMark() { history_.SetMark(true); }

void nq_Operation::PrintHistory() const { history_.PrintSize(); }

namespace {

// The values of one command, read by position relative to its first entry of each kind.
struct Values {
  const nq_History& h;
  const nq_Command& com;
  int i(int k) const { return h.GetInt(com.intStart + k); }
  bool b(int k) const { return h.GetBool(com.boolStart + k); }
  nq_Vector v(int k) const { return h.GetVec(com.vecStart + k); }
};

// Each command's inverse is another command with the same value layout (moving takes the old
// position instead of the new one), so undo runs the inverse code forward.
int inverseCode(int code) {
  switch (code) {
    case nq_Operation::MAKE_VERTEX: return nq_Operation::DELETE_VERTEX;
    case nq_Operation::DELETE_VERTEX: return nq_Operation::MAKE_VERTEX;
    case nq_Operation::MAKE_EDGE1: return nq_Operation::DELETE_EDGE1;
    case nq_Operation::MAKE_EDGE2: return nq_Operation::DELETE_EDGE2;
    case nq_Operation::MAKE_EDGE3: return nq_Operation::DELETE_EDGE3;
    case nq_Operation::DELETE_EDGE1: return nq_Operation::MAKE_EDGE1;
    case nq_Operation::DELETE_EDGE2: return nq_Operation::MAKE_EDGE2;
    case nq_Operation::DELETE_EDGE3: return nq_Operation::MAKE_EDGE3;
    case nq_Operation::MAKE_LOOP: return nq_Operation::DELETE_LOOP;
    case nq_Operation::DELETE_LOOP: return nq_Operation::MAKE_LOOP;
    case nq_Operation::SEPARATE_LOOP: return nq_Operation::UNITE_LOOP;
    case nq_Operation::UNITE_LOOP: return nq_Operation::SEPARATE_LOOP;
    case nq_Operation::SEPARATE_EDGE: return nq_Operation::UNITE_EDGE;
    case nq_Operation::UNITE_EDGE: return nq_Operation::SEPARATE_EDGE;
    default: return code;  // moving and negating are their own inverses
  }
}

}  // namespace

bool nq_Operation::runInverse(const nq_Command& com) {
  return replay(inverseCode(com.code), com, true);
}

bool nq_Operation::runAgain(const nq_Command& com) { return replay(com.code, com, false); }

bool nq_Operation::replay(int code, const nq_Command& com, bool undoing) {
  const Values x{history_, com};
  auto H = [this](int id) { return GetHData(id); };
  auto V = [this](int id) { return GetVData(id); };
  auto next = [this](int id) { nq_Half* h = GetHData(id); return h ? h->getNext() : nullptr; };
  auto origin = [](nq_Half* h) { return h ? h->getVertex() : nullptr; };
  switch (code) {
    case MAKE_VERTEX: return makeVertex(x.v(0), x.i(0)) != nullptr;
    case DELETE_VERTEX: return DeleteVertex(V(x.i(0)));
    case MOVE_VERTEX: return moveVertex(V(x.i(0)), x.v(undoing ? 0 : 1));
    case MAKE_EDGE1:
      return MakeEdge1(V(x.i(0)), V(x.i(1)), x.i(2), x.i(3), x.i(4)) != nullptr;
    case MAKE_EDGE2:
      return MakeEdge2(origin(next(x.i(1))), V(x.i(0)), H(x.i(1)), next(x.i(1)), x.b(0), x.b(1),
                       x.i(2), x.i(3), x.i(4)) != nullptr;
    case MAKE_EDGE3:
      return MakeEdge3(origin(next(x.i(0))), origin(next(x.i(1))), H(x.i(0)), next(x.i(0)),
                       H(x.i(1)), next(x.i(1)), x.b(0), x.b(1), x.i(2), x.i(3),
                       x.i(4)) != nullptr;
    case DELETE_EDGE1: return DeleteEdge1(GetEData(x.i(2)));
    case DELETE_EDGE2: return DeleteEdge2(H(x.i(3)));
    case DELETE_EDGE3: return DeleteEdge3(GetEData(x.i(2)));
    case MAKE_LOOP: return makeLoop(H(x.i(1)), x.i(0)) != nullptr;
    case DELETE_LOOP: return deleteLoop(GetLData(x.i(0)));
    case SEPARATE_LOOP:
      return separateLoop(H(x.i(0)), H(x.i(1)), H(x.i(6)), H(x.i(7)), x.b(0), x.b(1), x.i(2),
                          x.i(3), x.i(4), x.i(5)) != nullptr;
    case UNITE_LOOP: return uniteLoop(GetEData(x.i(2)), H(x.i(8)));
    case SEPARATE_EDGE: {
      const nq_Vector at = x.v(0);
      return separateEdge(GetEData(x.i(0)), x.b(0), x.b(1), x.b(2), x.b(3), &at, x.i(1),
                          x.i(2), x.i(3), x.i(4)) != nullptr;
    }
    case UNITE_EDGE: return uniteEdge(V(x.i(1)));
    case NEGATE_BODY: return negateBody();
    default: return false;
  }
}

bool nq_Operation::undo() {
  if (!getDataBase() || history_.isOpen() || history_.GetComIndex() < 0) return false;
  const bool saved = historyMode_;
  historyMode_ = false;
  replaying_ = true;
  bool ok = true;
  do {
    if (!runInverse(history_.GetCom())) {
      ok = false;
      break;
    }
    history_.Undo();
  } while (history_.GetComIndex() >= 0 && !history_.GetMarkStatus());
  historyMode_ = saved;
  replaying_ = false;
  return ok;
}

bool nq_Operation::redo() {
  if (!getDataBase() || !history_.CanRedo()) return false;
  const bool saved = historyMode_;
  historyMode_ = false;
  replaying_ = true;
  bool ok = true;
  for (;;) {
    history_.Redo();
    const nq_Command com = history_.GetCom();
    if (!runAgain(com)) {
      history_.Undo();
      ok = false;
      break;
    }
    if (com.mark || !history_.CanRedo()) break;
  }
  historyMode_ = saved;
  replaying_ = false;
  return ok;
}
