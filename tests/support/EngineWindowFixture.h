#pragma once

#include <gtest/gtest.h>

#include <functional>

#include <nq/math/Vector.h>
#include <nq/model/Model.h>
#include <nq/render/GraphicsEngine.h>
#include <nq/scene/Scene.h>
#include "support/GlTestWindow.h"

// A GL test window of the given size, an engine drawing into it and a scene whose camera sits
// at `cameraPosition`, looking along -Z. For test programs of the render layer and above.
class EngineWindowFixture : public ::testing::Test {
 protected:
  using Rgba = GlTestWindow::Rgba;

  EngineWindowFixture(int width, int height, const nq_Vector& cameraPosition)
      : window(width, height), width_(width), height_(height) {
    engine.initialize(width, height);
    camera.glPosition(cameraPosition);
    scene.setCamera(&camera);
    engine.setScene(&scene);
  }

  // One engine frame; the fixed state is applied on the first.
  void frame() {
    ASSERT_TRUE(window.render([this] {
      if (!initialised) engine.applyInitialState();
      initialised = true;
      engine.drawFrame();
    }));
  }
  // Runs code with the window's context current (after at least one frame).
  void withContext(const std::function<void()>& code) { ASSERT_TRUE(window.render(code)); }

  Rgba centre() const { return window.pixel(width_ / 2, height_ / 2); }
  Rgba corner() const { return window.pixel(1, 1); }

  GlTestWindow window;
  nq_GraphicsEngine engine;
  nq_Scene scene;
  nq_Model camera;
  bool initialised = false;

 private:
  int width_;
  int height_;
};
