// Builds bodies with random operations, checks the store after every step, then undoes every
// step and redoes it, comparing with copies taken before each step (IDs included).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <nq/solid/Operation.h>
#include <support/ErrorCapture.h>

#include "SolidTestUtil.h"

namespace {

class RandomSteps {
 public:
  RandomSteps(TestSolid& s, unsigned seed) : s_(s), rng_(seed) {}

  // One random step; false when it changed nothing.
  bool step() {
    const int before = s_.getHistory().GetComSize() > 0 ? s_.getHistory().GetComIndex() : -1;
    switch (pick(12)) {
      case 0: case 1: addPolygon(); break;
      case 2: case 3: splitLoop(); break;
      case 4: uniteLoop(); break;
      case 5: splitEdge(); break;
      case 6: uniteEdge(); break;
      case 7: toggleLoop(); break;
      case 8: removeWireEdge(); break;
      case 9: if (pick(4) == 0) s_.negateBody(); break;
      case 10: moveVertex(); break;
      default: looseVertex(); break;
    }
    return s_.getHistory().GetComIndex() != before;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  double coord() { return std::uniform_real_distribution<double>(-10, 10)(rng_); }

  template <typename T, typename Next>
  T* any(Next next) {
    std::vector<T*> all;
    for (T* x = next(nullptr); x; x = next(x)) all.push_back(x);
    return all.empty() ? nullptr : all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
  }
  nq_Loop* anyLoop() { return any<nq_Loop>([this](nq_Loop* l) { return s_.GetNextL(l); }); }
  nq_Edge* anyEdge() { return any<nq_Edge>([this](nq_Edge* e) { return s_.GetNextE(e); }); }
  nq_Half* anyHalf() { return any<nq_Half>([this](nq_Half* h) { return s_.GetNextH(h); }); }
  nq_Vertex* anyVertex() {
    return any<nq_Vertex>([this](nq_Vertex* v) { return s_.GetNextV(v); });
  }

  void addPolygon() {
    if (s_.GetVNum() > 60) return;
    const int n = 3 + pick(4);
    const double cx = coord(), cy = coord(), z = coord();
    std::vector<nq_Vector> points;
    for (int i = 0; i < n; ++i) {
      const double t = 6.283185307179586 * i / n;
      points.emplace_back(cx + std::cos(t), cy + std::sin(t), z);
    }
    nq_Loop* l = makePolygon(s_, points);
    if (l && pick(2) == 0) s_.makeLoop(l->getOneHalf()->getMate());  // a closed double face
  }
  void splitLoop() {
    nq_Loop* l = anyLoop();
    if (!l || s_.getVNumOnL(l) < 4) return;
    std::vector<nq_Half*> cycle = s_.getAllHOnL(l);
    const size_t n = cycle.size();
    const size_t i = static_cast<size_t>(pick(static_cast<int>(n)));
    const size_t j = (i + 2 + static_cast<size_t>(pick(static_cast<int>(n) - 3))) % n;
    s_.separateLoop(cycle[i], cycle[j]);
  }
  void uniteLoop() {
    if (nq_Edge* e = anyEdge()) s_.uniteLoop(e, pick(2) ? e->getRight()->getNext() : nullptr);
  }
  void splitEdge() {
    if (nq_Edge* e = anyEdge()) s_.separateEdge(e);
  }
  void uniteEdge() {
    if (nq_Vertex* v = anyVertex()) s_.uniteEdge(v);
  }
  void toggleLoop() {
    if (pick(2) == 0) {
      if (nq_Loop* l = anyLoop()) s_.deleteLoop(l);
    } else if (nq_Half* h = anyHalf()) {
      if (!h->getLoop()) s_.makeLoop(h);
    }
  }
  void removeWireEdge() {
    nq_Edge* e = anyEdge();
    if (e && s_.getEdgeStatus(e) == NQ_UNDEF_EDGE) s_.deleteEdge(e);
  }
  void moveVertex() {
    if (nq_Vertex* v = anyVertex()) s_.moveVertex(v, nq_Vector(coord(), coord(), coord()));
  }
  void looseVertex() {
    nq_Vertex* v = anyVertex();
    if (v && !v->getOneHalf() && pick(2) == 0) {
      s_.DeleteVertex(v);
    } else {
      s_.makeVertex(nq_Vector(coord(), coord(), coord()));
    }
  }

  TestSolid& s_;
  std::mt19937 rng_;
};

void checkStore(const TestSolid& s, int step, ErrorCapture& capture) {
  capture.clear();
  ASSERT_TRUE(s.db.Check()) << "after step " << step << "\n" << capture.texts();
  ASSERT_TRUE(linksConsistent(s)) << "after step " << step;
}

TEST(RandomOperations, UndoAndRedoRestoreEveryStep) {
  ErrorCapture refusals;  // refused random operations report; that is expected
  int totalSteps = 0;
  std::vector<int> codesSeen(17, 0);  // every command code must occur
  for (unsigned seed = 1; seed <= 10; ++seed) {
    TestSolid s;
    s.setHistoryMode(true);
    RandomSteps steps(s, seed);
    std::vector<std::unique_ptr<nq_DataBase>> states;
    auto snapshot = [&] {
      states.push_back(std::make_unique<nq_DataBase>());
      states.back()->copy(s.db);
    };
    snapshot();
    for (int i = 0; i < 500; ++i) {
      if (!steps.step()) continue;
      s.setHistoryMark();
      ++totalSteps;
      checkStore(s, i, refusals);
      snapshot();
    }
    for (int i = 0; i < s.getHistory().GetComSize(); ++i)
      ++codesSeen[static_cast<size_t>(s.getHistory().GetCom(i).code)];
    refusals.clear();
    for (size_t k = states.size() - 1; k > 0; --k) {
      ASSERT_TRUE(s.undo()) << "seed " << seed << " undo to " << k - 1 << " code "
                            << s.getHistory().GetCom().code << "\n" << refusals.texts();
      ASSERT_TRUE(s.db.compare(*states[k - 1])) << "seed " << seed << " undo to " << k - 1;
      checkStore(s, static_cast<int>(k), refusals);
    }
    EXPECT_FALSE(s.undo());
    for (size_t k = 1; k < states.size(); ++k) {
      ASSERT_TRUE(s.redo()) << "seed " << seed << " redo to " << k;
      ASSERT_TRUE(s.db.compare(*states[k])) << "seed " << seed << " redo to " << k;
    }
    EXPECT_FALSE(s.redo());
    EXPECT_TRUE(refusals.empty()) << refusals.texts();
    refusals.clear();
  }
  EXPECT_GT(totalSteps, 2000);
  for (int code = 1; code <= 16; ++code) {
    EXPECT_GT(codesSeen[code], 0) << "no command " << code;
  }
}

}  // namespace
