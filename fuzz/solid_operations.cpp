// Random sequences of topology operations, undo and redo on one solid's store. The input is a
// program: each step is an operation byte followed by the bytes its arguments take (which
// elements, identifiers, coordinates). The operations get what the modelling layer above them
// hands them (whole polygons) and arbitrary choices of elements (any halves for a new edge or a
// loop split, any one halves, any edge or vertex to unite or delete), which they must refuse
// when they do not fit. After every step all the store's Checks must pass and every half must
// link up with its neighbours; every accepted step is marked in the history, and undo and redo
// must bring back exactly the store as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <nq/solid/Operation.h>
#include "../tests/solid/SolidTestUtil.h"
#include "support/FuzzSupport.h"
#include "support/ShapeTouch.h"

namespace {

class Program {
 public:
  Program(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return pos_ >= size_; }
  unsigned byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool flag() { return (byte() & 1) != 0; }
  // Mostly a fresh identifier (-1), sometimes one that may be free, live or never issued.
  int id() {
    const unsigned b = byte();
    return b < 192 ? -1 : static_cast<int>(b) - 191;
  }
  double coordinate() {
    const unsigned b = byte();
    // Huge and tiny coordinates, but none whose midpoint could be NaN (a NaN position never
    // compares equal, so undo could not be checked).
    if (b == 255) return -1e300;
    if (b == 254) return 1e300;
    if (b == 253) return 1e-300;
    return (static_cast<double>(b) - 128.0) / 8.0;
  }
  nq_Vector point() {
    const double x = coordinate(), y = coordinate();
    return nq_Vector(x, y, coordinate());
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

struct Run {
  TestSolid solid;
  Program program;
  // The store after each accepted step; states[at] is the current one.
  std::vector<std::unique_ptr<nq_DataBase>> states;
  std::size_t at = 0;

  Run(const std::uint8_t* data, std::size_t size) : program(data, size) {
    solid.setHistoryMode(true);
    keepState();
  }

  void keepState() {
    states.resize(at + (states.empty() ? 0 : 1));
    states.push_back(std::make_unique<nq_DataBase>());
    states.back()->copy(solid.db);
    at = states.size() - 1;
  }

  // A live element chosen by the next byte (255: none).
  template <typename T, typename Next>
  T* pick(Next next) {
    const unsigned b = program.byte();
    if (b == 255) return nullptr;
    std::vector<T*> all;
    for (T* x = next(nullptr); x; x = next(x)) all.push_back(x);
    return all.empty() ? nullptr : all[b % all.size()];
  }
  nq_Vertex* vertex() { return pick<nq_Vertex>([this](nq_Vertex* v) { return solid.GetNextV(v); }); }
  nq_Half* half() { return pick<nq_Half>([this](nq_Half* h) { return solid.GetNextH(h); }); }
  nq_Edge* edge() { return pick<nq_Edge>([this](nq_Edge* e) { return solid.GetNextE(e); }); }
  nq_Loop* loop() { return pick<nq_Loop>([this](nq_Loop* l) { return solid.GetNextL(l); }); }

  void polygon() {
    if (solid.GetVNum() > 150) return;
    const int n = 3 + static_cast<int>(program.byte() % 5);
    const nq_Vector centre = program.point();
    std::vector<nq_Vector> points;
    for (int i = 0; i < n; ++i) {
      const double t = 6.283185307179586 * i / n;
      points.emplace_back(centre.x + std::cos(t), centre.y + std::sin(t), centre.z);
    }
    makePolygon(solid, points);
  }

  // Mostly a split between two halves of one loop, sometimes between any two halves, with one
  // halves for the two loops that may lie anywhere.
  void splitLoop() {
    nq_Loop* l = loop();
    const std::vector<nq_Half*> cycle = l ? solid.getAllHOnL(l) : std::vector<nq_Half*>();
    const unsigned i = program.byte(), j = program.byte();
    nq_Half* h1 = cycle.empty() ? half() : cycle[i % cycle.size()];
    nq_Half* h2 = cycle.empty() || (j & 1) ? half() : cycle[(j >> 1) % cycle.size()];
    const unsigned hints = program.byte();
    nq_Half* newOne = hints & 1 ? half() : nullptr;
    nq_Half* oldOne = hints & 2 ? half() : nullptr;
    solid.separateLoop(h1, h2, newOne, oldOne, false, false);  // see setOneHalf below
  }

  void operation(unsigned code) {
    nq_Operation& s = solid;
    switch (code % 16) {
      case 0:
        if (s.GetVNum() < 200) s.makeVertex(program.point(), program.id());
        break;
      case 1: s.DeleteVertex(vertex()); break;  // refused unless isolated
      case 2: s.moveVertex(vertex(), program.point()); break;
      case 3: splitLoop(); break;
      case 4: {
        nq_Edge* e = edge();  // refused unless between two loops
        s.uniteLoop(e, half());
        break;
      }
      case 5: s.separateEdge(edge()); break;
      case 6: s.uniteEdge(vertex()); break;  // refused unless of two edges in large loops
      case 7: s.deleteLoop(loop()); break;
      case 8: s.makeLoop(half(), program.id()); break;  // refused on a half with a loop
      case 9: s.deleteEdge(edge()); break;  // refused unless no loop touches it
      case 10: s.negateBody(); break;
      case 11: {
        nq_Half* h = half();
        if (h && !h->getLoop()) s.makeLoop(h);
        break;
      }
      case 12: {  // two isolated vertices, else refused
        nq_Vertex* a = vertex();
        s.makeEdge(a, vertex());
        break;
      }
      case 13: {  // any vertices and halves: refused unless they form the gaps named
        nq_Vertex* a = vertex();
        nq_Vertex* b = vertex();
        nq_Half* h1 = half();
        nq_Half* h2 = program.flag() ? (h1 ? h1->getNext() : nullptr) : half();
        nq_Half* h3 = half();
        nq_Half* h4 = program.flag() ? (h3 ? h3->getNext() : nullptr) : half();
        // setOneHalf stays off here and in the loop split: the inverse operations give a vertex
        // whose one half was the new half a neighbouring half, not the one it had before, so
        // undo would not bring back the very same store.
        const unsigned form = program.byte();
        if (form % 3 == 0)
          s.MakeEdge2(a, b, h1, h2, form & 4, false);
        else
          s.MakeEdge3(a, b, h1, h2, h3, h4, false, false);
        break;
      }
      default: polygon(); break;
    }
  }

  void check() {
    if (!solid.db.Check() || !linksConsistent(solid)) __builtin_trap();
  }

  void step() {
    const unsigned code = program.byte();
    if (code >= 240) {  // undo, redo, tessellation on or off
      if (code < 248) {
        const bool expected = at > 0;
        if (solid.undo() != expected) __builtin_trap();
        if (expected && !solid.db.compare(*states[--at])) __builtin_trap();
      } else if (code < 254) {
        const bool expected = at + 1 < states.size();
        if (solid.redo() != expected) __builtin_trap();
        if (expected && !solid.db.compare(*states[++at])) __builtin_trap();
      } else {
        solid.setTesselateMode(code == 254);
      }
      check();
      return;
    }
    const int before = solid.getHistory().GetComSize() > 0 ? solid.getHistory().GetComIndex() : -1;
    operation(code);
    check();
    if (solid.getHistory().GetComIndex() != before) {
      solid.setHistoryMark();
      keepState();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  Run run(data, size);
  for (int steps = 0; steps < 400 && !run.program.done(); ++steps) run.step();
  // What the drawers would read of the final body: every cycle, fan and triangulation.
  nq_fuzz::touchStore(run.solid.db);
  return 0;
}
