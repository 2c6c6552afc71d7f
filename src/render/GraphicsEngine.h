#pragma once

#include <memory>
#include <vector>

class nq_DisplayLink;
class nq_FaceDraw;
class nq_Fog;
class nq_Image;
class nq_LineDraw;
class nq_Matrix;
class nq_Model;
class nq_PickData;
class nq_Plane;
class nq_PointDraw;
class nq_ProjectBase;
class nq_TextureDraw;
class nq_Vector;

// Turns a display into OpenGL 1.x calls for one drawing window: fixed state, viewport and
// projection, camera, background, blending and fog, up to eight lights, then every model of the
// display handed to the shape drawers. Also picks, converts between window and world
// coordinates, and reads the frame buffer back. Every call needs the window's context current.
class nq_GraphicsEngine {
 public:
  // Initial size of the OpenGL selection buffer: five entries per hit, so 512 hits. A pick
  // whose hits overflow it doubles it and picks again, up to kMaxSelectionBufferSize entries.
  static constexpr int kSelectionBufferSize = 2560;
  static constexpr int kMaxSelectionBufferSize = 2560 << 12;

  nq_GraphicsEngine();
  virtual ~nq_GraphicsEngine();
  nq_GraphicsEngine(const nq_GraphicsEngine&) = delete;
  nq_GraphicsEngine& operator=(const nq_GraphicsEngine&) = delete;

  // ---- lifecycle ----
  void initialize(int width, int height);
  void resize(int width, int height);
  // None only clears the background.
  void setScene(nq_DisplayLink* display) { display_ = display; }
  nq_DisplayLink* getScene() const { return display_; }
  // The fixed OpenGL state; once per new context, before its first frame.
  void applyInitialState();
  // The context is gone (or about to be replaced): texture objects are forgotten.
  void releaseContext();

  // ---- drawing ----
  void drawFrame(bool pick = false);
  // One stereo frame: eye 0 left, 1 right.
  void drawEye(int eye);
  // 0 back-left, 1 back-right, anything else back.
  void selectDrawBuffer(int which);

  void setArrayMode(bool on);
  bool getArrayMode() const { return arrayMode_; }
  void setTextureBindCache(bool on);
  bool getTextureBindCache() const;
  long long getTextureMemory() const;

  // Reads the window (back or front buffer) into the image, re-created at the window's size
  // when its size differs. False for none.
  bool snapshot(nq_Image* image, bool backBuffer);

  // ---- picking and coordinate conversions (window coordinates: origin top-left, y down) ----
  // Every hit in the size x size pixel area around (x, y); a buffer too small for the hits
  // grows and the pick is repeated, so the result is complete.
  void pick(nq_PickData* data, int size, int x, int y);
  bool screenToPlane(double x, double y, const nq_Plane& plane, nq_Vector* out);
  bool screenToDistance(double x, double y, double distance, nq_Vector* out);
  // (window x, window y, depth in [0, 1]); false when the point projects to infinity.
  bool worldToScreen(const nq_Vector& point, nq_Vector* out);

  // ---- inspection ----
  int getEngineNumber() const { return engineNumber_; }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  // Models in the order of their pick names, as the latest pick pass left them.
  const std::vector<nq_Model*>& getPickList() const { return pickList_; }
  // The process-wide count of contexts begun and released, starting at 1. Above 2, another
  // context may have changed the viewport or projection, so they are set again every time.
  static unsigned int getContextCounter();
  // Test seam: sets the counter (2 is a process with one context) and returns the old value,
  // so that a test can check single-context behaviour after other engines have come and gone.
  static unsigned int setContextCounter(unsigned int value);

 private:
  // Projection (EngineProjection.cpp).
  static bool manyContexts();
  // Viewport and projection; eye -1 is the mono projection.
  void reproject(int eye = -1);
  void applyProjection(int eye);
  void applyProjection(const nq_ProjectBase& projection);
  void applyDefaultPerspective();
  static void applyCameraTransform(const nq_Model* camera);
  void applySceneParameters(bool reprojectOnChange);
  static void applyFog(nq_Fog& fog);

  // Lights (EngineLights.cpp); true when the display has any light.
  bool setupLights();

  // Models (EngineModels.cpp).
  void modelPass(bool pick, bool stereo);
  // One selection-mode pass; OpenGL's hit count, negative when the buffer overflowed.
  int selectionPass(int size, int x, int y);
  void drawModel(nq_Model* model, bool lightsOn, bool pick);
  static void applyModelTransform(const nq_Model* model);
  void drawShape(nq_Model* model, bool lightsOn, bool pick);
  void drawTextureShape(nq_Model* model, bool lightsOn, bool pick);

  // Conversions (EngineScreen.cpp).
  nq_Matrix worldToWindowMatrix();
  bool unproject(double x, double y, nq_Vector& nearPoint, nq_Vector& farPoint);
  void collectHits(int hits, nq_PickData& data) const;

  std::unique_ptr<nq_PointDraw> pointDraw_;
  std::unique_ptr<nq_LineDraw> lineDraw_;
  std::unique_ptr<nq_FaceDraw> faceDraw_;
  std::unique_ptr<nq_TextureDraw> textureDraw_;
  int engineNumber_ = 0;
  nq_DisplayLink* display_ = nullptr;
  int lastProjectionCount_ = -1;
  int lastDisplayID_ = -1;
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned int> selectionBuffer_;
  bool arrayMode_ = false;
  bool resized_ = false;
  bool textureOn_ = false;
  std::vector<nq_Model*> pickList_;
  int viewport_[4] = {0, 0, 0, 0};
  std::vector<unsigned char> pixelBuffer_;
};
