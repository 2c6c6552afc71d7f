#include "game/BallGame.h"

#include <nq/appearance/PresetMaterial.h>

namespace {

constexpr int kSphereDivisions = 8;
constexpr double kBallRadius = 10.0;
constexpr double kFloorSize = 1000.0;
constexpr double kFloorThickness = 1.0;
constexpr double kCubeSize = 15.0;
// Targets and cubes stand in rows at x = kRowStart + kRowSpacing * i.
constexpr double kRowStart = -100.0;
constexpr double kRowSpacing = 60.0;
constexpr double kTargetRowZ = -50.0;
constexpr double kCubeRowZ = 50.0;

constexpr double kJumpSpeed = 8.0;
// Above this speed (in absolute value) the speed changes by a whole unit per frame, below it
// by half a unit.
constexpr double kFastSpeed = 4.0;
// How far below the ball checkGround looks for support.
constexpr double kGroundProbe = 0.5;
// Guide parts the game shows: the three axes and the ground grid.
constexpr unsigned kGuideFlags = 15;

}  // namespace

BallGame::BallGame() { layout(); }

void BallGame::layout() {
  setWindowSize(800, 600);
  setBGColor(0.3, 0.6, 0.8);
  setCameraControl(true);
  showGuide(kGuideFlags);
  open();
  placePlayer();
  placeFloor();
  placeTargets();
  placeCubes();
  velocity_.set(0.0, 0.0, 0.0);
  jumpState_ = JUMP_READY;
  taskManager_.add(&numberUI_);
  numberUI_.attach(this);
}

void BallGame::placePlayer() {
  player_.makeSphere(kSphereDivisions, kBallRadius);
  player_.radius = kBallRadius;
  player_.setMaterial(PresetAmber);
  player_.glPosition(0.0, kBallRadius, 0.0);
  addModel(&player_);
}

void BallGame::placeFloor() {
  floor_.makeBlock(kFloorSize, kFloorThickness, kFloorSize);
  floor_.collider.setSize(kFloorSize, kFloorThickness, kFloorSize);
  floor_.collider.setModel(&floor_);
  floor_.setMaterial(PresetBrown);
  floor_.glPosition(0.0, -kFloorThickness / 2.0, 0.0);
  addModel(&floor_);
}

void BallGame::placeTargets() {
  for (int i = 0; i < kTargetCount; ++i) {
    nqut_SphereModel& target = targets_[i];
    target.makeSphere(kSphereDivisions, kBallRadius);
    target.radius = kBallRadius;
    target.setMaterial(PresetRed);
    target.glPosition(kRowStart + kRowSpacing * i, kBallRadius, kTargetRowZ);
    addModel(&target);
  }
}

void BallGame::placeCubes() {
  for (int i = 0; i < kCubeCount; ++i) {
    nqut_BlockModel& cube = cubes_[i];
    cube.makeBlock(kCubeSize, kCubeSize, kCubeSize);
    cube.collider.setSize(kCubeSize, kCubeSize, kCubeSize);
    cube.collider.setModel(&cube);
    cube.setMaterial(PresetGreen);
    cube.glPosition(kRowStart + kRowSpacing * i, kCubeSize / 2.0, kCubeRowZ);
    addModel(&cube);
  }
}

void BallGame::run() {
  while (update(false)) step();
}

void BallGame::step() {
  if (getKeyState('1') == NQUT_KEY_PRESSED) numberUI_.fadeIn();
  if (getKeyState('2') == NQUT_KEY_PRESSED) numberUI_.fadeOut();
  taskManager_.run();
  steerFromArrows();
  stepJump();
  collideBlocks();
  player_.glMove(velocity_);
  checkGround();
  collideSpheres();
}

// Later keys override earlier ones: Down wins over Up, Right over Left.
void BallGame::steerFromArrows() {
  velocity_.x = 0.0;
  velocity_.z = 0.0;
  if (getSpecialKeyState(NQ_UP) == NQUT_KEY_HELD) velocity_.z = -1.0;
  if (getSpecialKeyState(NQ_DOWN) == NQUT_KEY_HELD) velocity_.z = 1.0;
  if (getSpecialKeyState(NQ_LEFT) == NQUT_KEY_HELD) velocity_.x = -1.0;
  if (getSpecialKeyState(NQ_RIGHT) == NQUT_KEY_HELD) velocity_.x = 1.0;
}

void BallGame::stepJump() {
  double& vy = velocity_.y;
  switch (jumpState_) {
    case JUMP_READY:
      if (getKeyState('z') == NQUT_KEY_PRESSED) {
        jumpState_ = JUMP_RISING;
        vy = kJumpSpeed;
      }
      break;
    case JUMP_RISING:
      if (vy > kFastSpeed) {
        vy -= 1.0;
      } else if (vy > 0.0) {
        vy -= 0.5;
      } else {
        jumpState_ = JUMP_FALLING;
      }
      break;
    case JUMP_FALLING:
      vy -= vy > -kFastSpeed ? 0.5 : 1.0;
      break;
    default:
      break;
  }
}

void BallGame::collideBlocks() {
  const nq_Vector p = player_.getGlobalPosition();
  const double r = player_.radius;
  if (floor_.collider.sweptTest(p, r, velocity_, &contact_)) landOnContact();
  for (nqut_BlockModel& cube : cubes_) {
    if (cube.collider.sweptTest(p, r, velocity_, &contact_)) landOnContact();
  }
}

// Any contact, a side contact included, stops vertical motion and lets the ball jump again.
void BallGame::landOnContact() {
  velocity_ -= contact_;
  velocity_.y = 0.0;
  jumpState_ = JUMP_READY;
}

// A rising ball has nothing below it by nature; only a ball that is not rising starts to fall
// when nothing supports it.
void BallGame::checkGround() {
  const nq_Vector p = player_.getGlobalPosition();
  const double r = player_.radius;
  const nq_Vector down(0.0, -kGroundProbe, 0.0);
  if (floor_.collider.sweptTest(p, r, down, &contact_)) return;
  for (nqut_BlockModel& cube : cubes_) {
    if (cube.collider.sweptTest(p, r, down, &contact_)) return;
  }
  if (jumpState_ != JUMP_RISING) jumpState_ = JUMP_FALLING;
}

// A touched target is only taken out of the drawn scene: it neither pushes nor stops the
// ball, and it stays in place to be tested again.
void BallGame::collideSpheres() {
  const nq_Vector p = player_.getGlobalPosition();
  for (nqut_SphereModel& target : targets_) {
    nq_Vector d = p - target.getGlobalPosition();
    const double distance = d.length();
    const double reach = target.radius + player_.radius;
    if (distance < reach) {
      d.normalize();
      d *= distance - reach;
      contact_ = d;
      removeModel(&target);
    } else {
      contact_.set(0.0, 0.0, 0.0);
    }
  }
}
