// Normals of a 100-division sphere (79,602 vertices, 159,200 triangles): a build, which
// computes every normal from scratch, against the lazy update after moving a few vertices.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include <nq/shape/IndexFaceSet.h>

namespace {

constexpr int kDivision = 100;

// Flat build data of the sphere, so the build benchmark measures the mesh, not the generator.
struct SphereData {
  int faces = 0;
  int vertices = 0;
  std::vector<int> indices;
  std::vector<nq_Vector> positions;
};

const SphereData& sphereData() {
  static const SphereData data = [] {
    nq_IndexFaceSet m;
    m.makeSphere(kDivision, 10.0);
    SphereData d;
    d.faces = m.getFaceSize();
    d.vertices = m.getPosSize();
    d.indices = m.getFaceIndexArray();
    for (int i = 0; i < d.vertices; ++i) d.positions.push_back(m.getPosVec(i));
    return d;
  }();
  return data;
}

// Every vertex moved (here: the sphere rescaled), then all normals brought up to date.
void BM_UpdateAfterMovingAll(benchmark::State& state) {
  nq_IndexFaceSet m;
  m.makeSphere(kDivision, 10.0);
  double scale = 1.001;
  for (auto _ : state) {
    m.setSphereScale(scale);
    scale = 1.0 / scale;
    m.updateVertexNormals();
    benchmark::DoNotOptimize(m.getVertexNormalArray().data());
  }
  state.counters["faces"] = m.getFaceSize();
}

// A whole build: positions, indices, edge list and every normal from scratch.
void BM_Build(benchmark::State& state) {
  const SphereData& d = sphereData();
  nq_IndexFaceSet m;
  for (auto _ : state) {
    m.makeIFSet(d.faces, 3, d.indices, d.vertices, d.positions, 0);
    benchmark::DoNotOptimize(m.getVertexNormalArray().data());
  }
}

// state.range(0) per mille of the vertices moved, then the lazy update.
void BM_UpdateAfterMovingSome(benchmark::State& state) {
  nq_IndexFaceSet m;
  m.makeSphere(kDivision, 10.0);
  const int count = static_cast<int>(m.getPosSize() * state.range(0) / 1000);
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> pick(0, m.getPosSize() - 1);
  std::vector<int> chosen(count);
  for (int& v : chosen) v = pick(rng);
  // Warm up: the first incremental update builds the vertex-to-face table.
  m.moveVPosition(chosen[0], m.getPosVec(chosen[0]));
  m.updateVertexNormals();
  double scale = 1.01;
  for (auto _ : state) {
    for (int v : chosen) m.moveVPosition(v, m.getPosVec(v) * scale);
    scale = 1.0 / scale;
    m.updateVertexNormals();
    benchmark::DoNotOptimize(m.getVertexNormalArray().data());
  }
  state.counters["moved"] = count;
}

}  // namespace

BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAfterMovingAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAfterMovingSome)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
