#pragma once

#include <nq/appearance/Color.h>
#include <nq/appearance/Fog.h>
#include <nq/scene/DisplayLink.h>

// A display with a background colour, an alpha-blending switch and fog settings.
class nq_Scene : public nq_DisplayLink, public nq_Fog {
 public:
  nq_Scene();
  ~nq_Scene() override = default;

  void setBGColor(const nq_Color& color) { background_ = color; }
  void setBGColor(float r, float g, float b) { background_.set(r, g, b, 1.0f); }
  nq_Color getBGColor() const { return background_; }
  void setBlendMode(bool on) { blendMode_ = on; }
  bool getBlendMode() const { return blendMode_; }

 private:
  nq_Color background_;
  bool blendMode_ = false;
};
