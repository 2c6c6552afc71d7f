#pragma once

#include <nq/framework/Application.h>
#include <nq/framework/CubicModel.h>
#include "game/NumberUI.h"
#include "game/Task.h"
#include <nq/math/Vector.h>

// The ball game: the arrow keys roll the player's ball across a large floor, "z" jumps, the
// ball lands on cubes, falls off edges and makes red spheres vanish by touching them; "1" and
// "2" fade a number in and out over the scene. All motion is per frame, one step per update.
class BallGame : public nqut_Application {
 public:
  enum JumpState { JUMP_READY = 0, JUMP_RISING = 1, JUMP_FALLING = 2 };

  static constexpr int kTargetCount = 5;
  static constexpr int kCubeCount = 5;

  // The models leave the shell's scene by themselves when the game goes.
  BallGame();

  // Window, scene and models; called once by the constructor.
  void layout();
  // The main loop: returns when the window is closed.
  void run();
  // One pass of the loop after update: fades and tasks, velocity from the arrow keys, jump,
  // collisions, motion.
  void step();

  // The per-frame steps of the loop, in the order step runs them after the fades. Only held
  // arrow keys steer, so the frame in which a key goes down does not move the ball.
  void steerFromArrows();
  void stepJump();
  void collideBlocks();
  void checkGround();
  void collideSpheres();

  // ---- state, for inspection ----
  nqut_SphereModel& getPlayer() { return player_; }
  nqut_BlockModel& getFloor() { return floor_; }
  nqut_SphereModel& getTarget(int i) { return targets_[i]; }
  nqut_BlockModel& getCube(int i) { return cubes_[i]; }
  const nq_Vector& getContact() const { return contact_; }
  const nq_Vector& getVelocity() const { return velocity_; }
  int getJumpState() const { return jumpState_; }
  TaskManager& getTaskManager() { return taskManager_; }
  NumberUI& getNumberUI() { return numberUI_; }

 private:
  void placePlayer();
  void placeFloor();
  void placeTargets();
  void placeCubes();
  // Applies the correction of a block contact found by the latest swept test.
  void landOnContact();

  nqut_SphereModel player_;
  nqut_BlockModel floor_;
  nqut_SphereModel targets_[kTargetCount];
  nqut_BlockModel cubes_[kCubeCount];
  nq_Vector contact_;
  nq_Vector velocity_;
  int jumpState_ = JUMP_READY;
  TaskManager taskManager_;
  NumberUI numberUI_;
};
