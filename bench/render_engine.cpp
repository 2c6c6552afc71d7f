// The graphics engine drawing N models (8-division spheres, each with its own placement and
// material, one directional light) against a hand-written OpenGL loop that makes the same calls
// for the same scene from precomputed plain arrays. Both run interleaved in one benchmark, so the
// reported ratio (engine time / hand-written time) is immune to drift; the mean frame times of
// both are reported beside it. Needs a display (make bench runs it under xvfb-run).
//
// Two paths: smooth shading with vertex arrays (one glDrawElements per model, where the
// engine's own per-model work is most exposed) and flat shading in immediate mode.
#include <benchmark/benchmark.h>

#include "BenchWindow.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <nq/shape/Light.h>
#include <nq/appearance/Material.h>
#include <nq/model/Model.h>
#include <nq/render/GraphicsEngine.h>
#include <nq/scene/Scene.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

constexpr int kWindowSize = 128;
constexpr double kDegrees = 57.29577951308232;

BenchWindow& window() {
  static BenchWindow* w = new BenchWindow(kWindowSize, "nq render bench");
  return *w;
}

// What the hand-written loop needs per model, precomputed.
struct PlainModel {
  double position[3];
  double angleDegrees[3];  // -h, p, -b as the model transform applies them
  float ambient[4], diffuse[4], specular[4], emission[4];
  float shininess;
};

// One scene, drawn either way.
class Bench {
 public:
  Bench(int count, bool smooth) : smooth_(smooth) {
    sphere_.makeSphere(8, 1.0);
    sphere_.updateVertexNormals();
    models_.reserve(count);
    plain_.reserve(count);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
      auto model = std::make_unique<nq_Model>();
      model->setShape(&sphere_);
      model->setSmoothShading(smooth);
      const double x = (i % side - side / 2.0) * 2.5;
      const double y = (i / side - side / 2.0) * 2.5;
      model->glPosition(x, y, -side * 3.0);
      model->glAngle(0.01 * i, 0.02 * i, 0.03 * i);
      nq_Material m;
      m.setAmbDiff((i % 7) / 7.0, (i % 5) / 5.0, (i % 3) / 3.0);
      m.setShininess(static_cast<double>(i % 100));
      model->setMaterial(m);
      scene_.addModel(model.get());
      plain_.push_back(plainOf(*model));
      models_.push_back(std::move(model));
    }
    lightModel_.setShape(&light_);
    nq_Material white;
    white.setAmbDiff(1.0, 1.0, 1.0);
    lightModel_.setMaterial(white);
    lightModel_.glVec(-0.3, -0.4, -1.0);
    const nq_Vector toLight = -lightModel_.getGlobalVec();
    lightPosition_[0] = static_cast<float>(toLight.x);
    lightPosition_[1] = static_cast<float>(toLight.y);
    lightPosition_[2] = static_cast<float>(toLight.z);
    scene_.addModel(&lightModel_);
    scene_.setBGColor(0.1f, 0.1f, 0.2f);
    camera_.glPosition(0.0, 0.0, 10.0);
    scene_.setCamera(&camera_);
    engine_.initialize(kWindowSize, kWindowSize);
    engine_.setScene(&scene_);
    engine_.applyInitialState();
    engine_.drawFrame();  // the first frame sets the projection
    glFinish();
  }

  void engineFrame() {
    engine_.drawFrame();
    glFinish();
  }

  // The calls the engine makes for this scene, without the engine.
  void manualFrame() {
    glDisable(GL_BLEND);
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glRotated(0.0, 0.0, 0.0, 1.0);
    glRotated(0.0, 1.0, 0.0, 0.0);
    glRotated(0.0, 0.0, 1.0, 0.0);
    glTranslated(-0.0, -0.0, -10.0);
    for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + i);
    const nq_Material* lm = lightModel_.getEffectiveMaterial();
    glLightfv(GL_LIGHT0, GL_AMBIENT, lm->getAmbient()->data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lm->getDiffuse()->data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, lm->getSpecular()->data());
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition_);
    glEnable(GL_LIGHT0);
    const float* pos = &sphere_.getPositionArray()[0].x;
    const float* vnormal = &sphere_.getVertexNormalArray()[0].x;
    const float* fnormal = &sphere_.getFaceNormalArray()[0].x;
    const int* index = sphere_.getFaceIndexArray().data();
    const int indexCount = static_cast<int>(sphere_.getFaceIndexArray().size());
    for (const PlainModel& m : plain_) {
      glPushMatrix();
      glTranslated(m.position[0], m.position[1], m.position[2]);
      glRotated(m.angleDegrees[0], 0.0, 1.0, 0.0);
      glRotated(m.angleDegrees[1], 1.0, 0.0, 0.0);
      glRotated(m.angleDegrees[2], 0.0, 0.0, 1.0);
      glCullFace(GL_BACK);
      glPolygonMode(GL_FRONT, GL_FILL);
      glEnable(GL_CULL_FACE);
      glEnable(GL_LIGHTING);
      glMaterialfv(GL_FRONT, GL_AMBIENT, m.ambient);
      glMaterialfv(GL_FRONT, GL_DIFFUSE, m.diffuse);
      glMaterialfv(GL_FRONT, GL_SPECULAR, m.specular);
      glMaterialfv(GL_FRONT, GL_EMISSION, m.emission);
      glMaterialf(GL_FRONT, GL_SHININESS, m.shininess);
      if (smooth_) {
        glShadeModel(GL_SMOOTH);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, pos);
        glNormalPointer(GL_FLOAT, 0, vnormal);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, index);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
      } else {
        glShadeModel(GL_FLAT);
        glBegin(GL_TRIANGLES);
        const int* corner = index;
        for (int f = 0; f < indexCount / 3; ++f, corner += 3) {
          glNormal3fv(fnormal + 3 * f);
          glVertex3fv(pos + 3 * corner[0]);
          glVertex3fv(pos + 3 * corner[1]);
          glVertex3fv(pos + 3 * corner[2]);
        }
        glEnd();
      }
      glEnable(GL_LIGHTING);
      glPopMatrix();
    }
    glPopMatrix();
    glFlush();
    glFinish();
  }

 private:
  static PlainModel plainOf(const nq_Model& model) {
    PlainModel p{};
    const nq_Vector v = model.getPosition();
    p.position[0] = v.x;
    p.position[1] = v.y;
    p.position[2] = v.z;
    const nq_Angle& a = model.getAngle();
    p.angleDegrees[0] = -a.h * kDegrees;
    p.angleDegrees[1] = a.p * kDegrees;
    p.angleDegrees[2] = -a.b * kDegrees;
    const nq_Material* m = model.getEffectiveMaterial();
    for (int k = 0; k < 4; ++k) {
      p.ambient[k] = m->getAmbient()->data()[k];
      p.diffuse[k] = m->getDiffuse()->data()[k];
      p.specular[k] = m->getSpecular()->data()[k];
      p.emission[k] = m->getEmission()->data()[k];
    }
    p.shininess = static_cast<float>(m->getShininess());
    return p;
  }

  bool smooth_;
  nq_IndexFaceSet sphere_;
  std::vector<std::unique_ptr<nq_Model>> models_;
  std::vector<PlainModel> plain_;
  nq_Light light_;
  nq_Model lightModel_;
  nq_Model camera_;
  nq_Scene scene_;
  nq_GraphicsEngine engine_;
  float lightPosition_[4] = {0.0f, 0.0f, 1.0f, 0.0f};
};

bool ready(benchmark::State& state) {
  if (window().activate()) return true;
  state.SkipWithError("no OpenGL window (run under xvfb-run)");
  return false;
}

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Engine and hand-written frames interleaved, in alternating order. The ratio is the median of
// the per-pair ratios (engine time / hand-written time), so load spikes from other processes do
// not decide it; the means are reported as well.
void BM_EngineVsHandWritten(benchmark::State& state) {
  if (!ready(state)) return;
  Bench bench(static_cast<int>(state.range(0)), state.range(1) != 0);
  double engine = 0.0;
  double manual = 0.0;
  std::vector<double> ratios;
  ratios.reserve(1000);
  bool engineFirst = true;
  for (auto _ : state) {
    double e = 0.0;
    double m = 0.0;
    for (int k = 0; k < 2; ++k) {
      const auto t0 = std::chrono::steady_clock::now();
      if ((k == 0) == engineFirst) {
        bench.engineFrame();
        e = seconds(std::chrono::steady_clock::now() - t0);
      } else {
        bench.manualFrame();
        m = seconds(std::chrono::steady_clock::now() - t0);
      }
    }
    engineFirst = !engineFirst;
    engine += e;
    manual += m;
    ratios.push_back(e / m);
  }
  std::sort(ratios.begin(), ratios.end());
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engine * 1e3 / n;
  state.counters["hand_ms"] = manual * 1e3 / n;
  state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}

// The comparison runs a fixed number of frame pairs, enough for a stable median.
BENCHMARK(BM_EngineVsHandWritten)
    ->ArgNames({"models", "smooth"})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineVsHandWritten)
    ->ArgNames({"models", "smooth"})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
