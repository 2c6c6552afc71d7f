// Converting indexed triangles into half-edge topology: our closed-mode conversion (shared
// edges, boundary cycles, whole-store check) against OpenMesh's TriMesh::add_face on the same
// index lists, for a closed sphere and an open grid of about 50k and 500k triangles. The
// 500k / 50k time ratio shows whether the conversion grows linearly.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nq/solid/DataBase.h>
#include <nq/solid/IFSetHandle.h>

#ifdef NQ_BENCH_WITH_OPENMESH
#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#endif

namespace {

struct Mesh {
  std::vector<nq_Vector> positions;
  std::vector<std::vector<int>> faces;  // 1-based
};

// A closed sphere: two poles and `rings` rings of `m` vertices; 2 * m * rings triangles.
Mesh sphere(int m, int rings) {
  Mesh mesh;
  const double pi = 3.141592653589793;
  mesh.positions.emplace_back(0, 1, 0);
  for (int j = 0; j < rings; ++j) {
    const double a = (j + 1) * pi / (rings + 1);
    for (int k = 0; k < m; ++k) {
      const double p = 2 * pi * k / m;
      mesh.positions.emplace_back(std::sin(a) * std::cos(p), std::cos(a),
                                  std::sin(a) * std::sin(p));
    }
  }
  const int south = m * rings + 2;
  mesh.positions.emplace_back(0, -1, 0);
  auto ring = [m](int j, int k) { return 2 + j * m + (k % m); };
  for (int k = 0; k < m; ++k) {
    mesh.faces.push_back({1, ring(0, k + 1), ring(0, k)});
    mesh.faces.push_back({south, ring(rings - 1, k), ring(rings - 1, k + 1)});
  }
  for (int j = 0; j + 1 < rings; ++j) {
    for (int k = 0; k < m; ++k) {
      mesh.faces.push_back({ring(j, k), ring(j, k + 1), ring(j + 1, k + 1)});
      mesh.faces.push_back({ring(j, k), ring(j + 1, k + 1), ring(j + 1, k)});
    }
  }
  return mesh;
}

// An open n x n grid of two triangles per cell.
Mesh grid(int n) {
  Mesh mesh;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) mesh.positions.emplace_back(x, y, 0);
  auto id = [n](int x, int y) { return y * (n + 1) + x + 1; };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      mesh.faces.push_back({id(x, y), id(x + 1, y), id(x + 1, y + 1)});
      mesh.faces.push_back({id(x, y), id(x + 1, y + 1), id(x, y + 1)});
    }
  return mesh;
}

// The meshes by argument: 0 sphere 50k, 1 sphere 500k, 2 grid 50k, 3 grid 500k triangles.
const Mesh& meshFor(int which) {
  static const Mesh meshes[4] = {sphere(158, 158), sphere(500, 500), grid(158), grid(500)};
  return meshes[which];
}

// The first conversions of a process also pay for growing the heap; one untimed round of the
// largest mesh first, so that every measurement below sees the same grown heap.
void BM_WarmUp(benchmark::State& state) {
  for (auto _ : state) {
    nq_DataBase store;
    nq_IFSetHandle handle(&store);
    benchmark::DoNotOptimize(handle.convert(meshFor(3).positions, meshFor(3).faces, true));
  }
}
BENCHMARK(BM_WarmUp)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Convert(benchmark::State& state) {
  const Mesh& mesh = meshFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto store = std::make_unique<nq_DataBase>();
    nq_IFSetHandle handle(store.get());
    if (!handle.convert(mesh.positions, mesh.faces, true)) {
      state.SkipWithError("conversion failed");
      return;
    }
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  state.counters["triangles"] = static_cast<double>(mesh.faces.size());
}
BENCHMARK(BM_Convert)->ArgName("mesh")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

#ifdef NQ_BENCH_WITH_OPENMESH
void BM_OpenMeshAddFace(benchmark::State& state) {
  using TriMesh = OpenMesh::TriMesh_ArrayKernelT<>;
  const Mesh& mesh = meshFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto om = std::make_unique<TriMesh>();
    std::vector<TriMesh::VertexHandle> vh;
    vh.reserve(mesh.positions.size());
    for (const nq_Vector& p : mesh.positions) {
      vh.push_back(om->add_vertex(TriMesh::Point(static_cast<float>(p.x),
                                                 static_cast<float>(p.y),
                                                 static_cast<float>(p.z))));
    }
    for (const std::vector<int>& f : mesh.faces) {
      om->add_face(vh[static_cast<size_t>(f[0] - 1)], vh[static_cast<size_t>(f[1] - 1)],
                   vh[static_cast<size_t>(f[2] - 1)]);
    }
    benchmark::DoNotOptimize(om->n_faces());
    state.PauseTiming();
    om.reset();
    state.ResumeTiming();
  }
  state.counters["triangles"] = static_cast<double>(mesh.faces.size());
}
BENCHMARK(BM_OpenMeshAddFace)->ArgName("mesh")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

// Both libraries allocate their stores afresh in every iteration; with the heap neither trimmed
// nor bypassed by mappings, freed memory is reused and neither pays page faults per iteration.
int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
