// One frame of a 100k-loop solid (flat shading, each loop triangulated) against one frame of the
// same mesh as an indexed face set (flat shading, array mode), both through the engine. The
// frames run interleaved; the ratio is the median of the per-pair ratios (solid / mesh). Needs a
// display (make bench runs it under xvfb-run).
#include <benchmark/benchmark.h>

#include "BenchWindow.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <nq/model/Model.h>
#include <nq/render/GraphicsEngine.h>
#include <nq/scene/Scene.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/shape/Light.h>
#include <nq/solid/Solid.h>

namespace {

constexpr int kWindowSize = 256;

// A scene of one model showing `shape`, lit from the front.
class OneModel {
 public:
  explicit OneModel(nq_Shape* shape) {
    model_.setShape(shape);
    nq_Material m;
    m.setAmbDiff(0.8, 0.5, 0.2);
    model_.setMaterial(m);
    scene_.addModel(&model_);
    lightModel_.setShape(&light_);
    lightModel_.glVec(-0.3, -0.4, -1.0);
    scene_.addModel(&lightModel_);
    camera_.glPosition(0.0, 0.0, 3.0);
    scene_.setCamera(&camera_);
    engine_.initialize(kWindowSize, kWindowSize);
    engine_.setArrayMode(true);
    engine_.setScene(&scene_);
    engine_.applyInitialState();
    frame();  // the first frame sets the projection and fills the caches
  }
  void frame() {
    engine_.drawFrame();
    glFinish();
  }

 private:
  nq_Model model_;
  nq_Light light_;
  nq_Model lightModel_;
  nq_Model camera_;
  nq_Scene scene_;
  nq_GraphicsEngine engine_;
};

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_SolidVsMesh(benchmark::State& state) {
  static BenchWindow* window = new BenchWindow(kWindowSize, "nq solid draw bench");
  if (!window->activate()) {
    state.SkipWithError("no OpenGL window (run under xvfb-run)");
    return;
  }
  nq_IndexFaceSet mesh;
  mesh.makeSphere(static_cast<int>(state.range(0)), 1.0);
  nq_Solid solid;
  if (!mesh.putSolid(&solid)) {
    state.SkipWithError("conversion failed");
    return;
  }
  OneModel meshScene(&mesh);
  OneModel solidScene(&solid);
  std::vector<double> ratios;
  double solidTime = 0.0, meshTime = 0.0;
  bool solidFirst = true;
  for (auto _ : state) {
    double s = 0.0, m = 0.0;
    for (int k = 0; k < 2; ++k) {
      const auto t0 = std::chrono::steady_clock::now();
      if ((k == 0) == solidFirst) {
        solidScene.frame();
        s = seconds(std::chrono::steady_clock::now() - t0);
      } else {
        meshScene.frame();
        m = seconds(std::chrono::steady_clock::now() - t0);
      }
    }
    solidFirst = !solidFirst;
    solidTime += s;
    meshTime += m;
    ratios.push_back(s / m);
  }
  std::sort(ratios.begin(), ratios.end());
  const double n = static_cast<double>(state.iterations());
  state.counters["loops"] = solid.GetLNum();
  state.counters["solid_ms"] = solidTime * 1e3 / n;
  state.counters["mesh_ms"] = meshTime * 1e3 / n;
  state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}
BENCHMARK(BM_SolidVsMesh)->ArgName("div")->Arg(79)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
