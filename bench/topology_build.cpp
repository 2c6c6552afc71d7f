// A closed triangulated sphere of 524,288 triangles built through the Euler operations with the
// history on (an octahedron subdivided eight times: every edge split at its midpoint pushed out
// to the sphere, every face cut into four), then undone completely and redone completely.
// Reports the time of each phase and the peak memory per topology element.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <vector>

#include <nq/solid/Operation.h>

namespace {

constexpr int kLevels = 8;
constexpr double kRadius = 10.0;

struct Solid : nq_Operation {
  nq_DataBase db;
  Solid() { setDataBase(&db); }
};

long peakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

nq_Vector onSphere(const nq_Vector& p) {
  nq_Vector n = p;
  n.normalize();
  return n * kRadius;
}

// Cuts the corner triangle at the origin of `leaving` off its loop.
void cutCorner(Solid& s, nq_Half* leaving) { s.separateLoop(leaving, leaving->getPrev()); }

// A pole inside a quadrilateral loop: a diagonal, the pole inserted on it, the fan completed.
void addPole(Solid& s, nq_Loop* quad, const nq_Vector& pole) {
  nq_Half* h = quad->getOneHalf();
  nq_Edge* diagonal = s.separateLoop(h, h->getPrev());
  nq_Vertex* p = s.separateEdge(diagonal, false, false, false, false, &pole);
  for (nq_Half* out : s.getAllHOnV(p)) {
    // Each side of the diagonal is a quadrilateral p -> x -> y -> z: the spoke p - y.
    nq_Half* arriving = out->getPrev();
    s.separateLoop(arriving, arriving->getPrev());
  }
}

void buildOctahedron(Solid& s) {
  std::vector<nq_Vertex*> r;
  for (const nq_Vector& p : {nq_Vector(kRadius, 0, 0), nq_Vector(0, 0, -kRadius),
                             nq_Vector(-kRadius, 0, 0), nq_Vector(0, 0, kRadius)})
    r.push_back(s.makeVertex(p));
  nq_Edge* e = s.makeEdge(r[1], r[0]);
  for (size_t i = 1; i + 1 < r.size(); ++i) {
    nq_Half* arriving = e->getLeft()->getVertex() == r[i] ? e->getRight() : e->getLeft();
    e = s.makeEdge(r[i], r[i + 1], arriving, arriving->getMate());
  }
  nq_Half* c = r.back()->getOneHalf();
  nq_Half* f = r.front()->getOneHalf();
  s.makeEdge(r.back(), r.front(), c->getMate(), c, f->getMate(), f);
  nq_Loop* top = s.makeLoop(c->getMate());
  nq_Loop* bottom = s.makeLoop(c);
  addPole(s, top, nq_Vector(0, kRadius, 0));
  addPole(s, bottom, nq_Vector(0, -kRadius, 0));
}

void subdivide(Solid& s) {
  const int oldVertices = s.db.vertexStore().admin().GetMaxID();
  std::vector<nq_Edge*> edges;
  for (nq_Edge* e = s.GetNextE(nullptr); e; e = s.GetNextE(e)) edges.push_back(e);
  std::vector<nq_Loop*> loops;
  for (nq_Loop* l = s.GetNextL(nullptr); l; l = s.GetNextL(l)) loops.push_back(l);
  for (nq_Edge* e : edges) {
    const nq_Vector mid = onSphere((e->getLeft()->getVertex()->getPosition() +
                                    e->getRight()->getVertex()->getPosition()) * 0.5);
    s.separateEdge(e, false, false, false, false, &mid);
  }
  nq_Half* corners[3];
  for (nq_Loop* l : loops) {
    int n = 0;
    nq_Half* const one = l->getOneHalf();
    nq_Half* h = one;
    do {
      if (h->getVertex()->getID() <= oldVertices) corners[n++] = h;
      h = h->getNext();
    } while (h != one && n < 3);
    for (nq_Half* corner : corners) cutCorner(s, corner);
  }
}

void BM_SphereBuildUndoRedo(benchmark::State& state) {
  for (auto _ : state) {
    const long before = peakKiB();
    Solid s;
    s.setHistoryMode(true);
    const auto t0 = std::chrono::steady_clock::now();
    buildOctahedron(s);
    for (int level = 0; level < kLevels; ++level) subdivide(s);
    const auto t1 = std::chrono::steady_clock::now();
    const int vertices = s.GetVNum(), halves = s.GetHNum(), edges = s.GetENum(),
              loops = s.GetLNum();
    const int commands = s.getHistory().GetComSize();
    if (!s.db.Check() || loops != 8 << (2 * kLevels) || vertices - edges + loops != 2) {
      state.SkipWithError("the sphere is not a valid closed body");
      return;
    }
    s.undo();
    const auto t2 = std::chrono::steady_clock::now();
    if (s.GetVNum() != 0) state.SkipWithError("undo left elements");
    s.redo();
    const auto t3 = std::chrono::steady_clock::now();
    if (s.GetLNum() != loops || s.GetHNum() != halves || !s.db.Check())
      state.SkipWithError("redo did not rebuild the sphere");
    const double elements = static_cast<double>(vertices) + halves + edges + loops;
    const double peakBytes = static_cast<double>(peakKiB() - before) * 1024.0;
    auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    state.counters["triangles"] = loops;
    state.counters["commands"] = commands;
    state.counters["build_s"] = seconds(t0, t1);
    state.counters["undo_s"] = seconds(t1, t2);
    state.counters["redo_s"] = seconds(t2, t3);
    state.counters["build_ns_per_elem"] = seconds(t0, t1) * 1e9 / elements;
    state.counters["peak_MiB"] = peakBytes / (1024.0 * 1024.0);
    state.counters["peak_B_per_elem"] = peakBytes / elements;
  }
}
BENCHMARK(BM_SphereBuildUndoRedo)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
