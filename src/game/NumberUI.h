#pragma once

#include <string>

#include <nq/framework/SpriteModel.h>
#include "game/Task.h"

class nqut_Application;

// A digit over the scene: one 28 x 36 pixel cell of the font sheet, shown by a sprite that fades
// in while rising from 50 pixels below the window centre, or fades out while rising from the
// centre, growing or shrinking a little as it goes. One fade step per update.
class NumberUI : public TaskBase {
 public:
  enum FadeState { FADE_NONE = 0, FADE_IN = 1, FADE_OUT = 2 };

  // The font sheet beside the program (the working directory is the program's folder).
  static constexpr const char* kFontSheet = "grp/pop_font.png";
  static constexpr double kCellWidth = 28.0;
  static constexpr double kCellHeight = 36.0;

  NumberUI();
  // The same with another sheet. Without a readable sheet the fades still run but nothing
  // shows.
  explicit NumberUI(const std::string& sheetFile);
  ~NumberUI() override;

  // Fits the sprite to the application's camera and registers it as an overlay.
  void attach(nqut_Application* application);

  // Starts from 50 pixels below the centre, invisible.
  void fadeIn();
  // Starts from the centre, fully opaque.
  void fadeOut();
  void update() override;

  int getFadeState() const { return fadeState_; }
  nqut_SpriteModel* getSprite() { return &sprite_; }
  const nqut_SpriteModel* getSprite() const { return &sprite_; }

 private:
  void stepIn();
  void stepOut();

  nqut_SpriteModel sprite_;
  int fadeState_ = FADE_NONE;
};
