#pragma once

#include <vector>

#include <nq/base/BaseObject.h>
#include <nq/model/Model.h>
#include <nq/scene/Projection.h>

// What a drawing window shows: ordered model, light and overlay lists, a camera and a projection,
// and optional per-eye cameras and projections for stereo. Models are referenced, never owned:
// a model that is destroyed leaves every list of every display and stops being its camera, and
// a display that is destroyed leaves nothing behind in its models.
class nq_DisplayLink : public nq_BaseObject, private nq_ModelObserver {
 public:
  nq_DisplayLink();
  ~nq_DisplayLink() override;
  nq_DisplayLink(const nq_DisplayLink&) = delete;
  nq_DisplayLink& operator=(const nq_DisplayLink&) = delete;

  // Appends the model (a light model to the light list), moving it to the end if present.
  void addModel(nq_Model* model);
  void removeModel(nq_Model* model);
  void clearModels();
  void addOverlayModel(nq_Model* model);
  void removeOverlayModel(nq_Model* model);
  void clearOverlayModels();
  void clearAll();

  const std::vector<nq_Model*>& getModels() const { return models_; }
  const std::vector<nq_Model*>& getLights() const { return lights_; }
  const std::vector<nq_Model*>& getOverlayModels() const { return overlays_; }

  // None selects the built-in camera.
  void setCamera(nq_Model* camera);
  nq_Model* getCamera() const { return camera_; }

  // Copies the projection into the store of its kind, which becomes current; the caller's
  // object is not referenced afterwards. Every call counts, even one that changes nothing.
  void setProjection(const nq_ProjectBase* projection);
  nq_ProjectBase* getProjection() const { return projection_; }

  void setStereoCamera(int eye, nq_Model* camera);
  nq_Model* getStereoCamera(int eye) const;
  void setStereoProjection(int eye, const nq_ProjectBase* projection);
  nq_ProjectBase* getStereoProjection(int eye) const;
  void clearStereo();
  void setStereoOverlayMode(bool on) { stereoOverlayMode_ = on; }
  bool getStereoOverlayMode() const { return stereoOverlayMode_; }

  int getDisplayID() const { return displayID_; }
  int getProjectionCount() const { return projectionCount_; }

 private:
  struct ProjectionStores {
    nq_Perspective perspective;
    nq_Frustum frustum;
    nq_Ortho ortho;
    // Copies the projection into the store of its kind; that store, or null for another kind.
    nq_ProjectBase* copy(const nq_ProjectBase& projection);
  };

  static bool isLight(const nq_Model* model);
  // Every place the display refers to a model from is one attach on that model.
  void moveToEnd(std::vector<nq_Model*>& list, nq_Model* model);
  void removeFrom(std::vector<nq_Model*>& list, nq_Model* model);
  void clearList(std::vector<nq_Model*>& list);
  void replaceReference(nq_Model*& slot, nq_Model* model);
  void modelDestroyed(nq_Model* model) override;
  static bool validEye(int eye) { return eye == 0 || eye == 1; }

  std::vector<nq_Model*> models_;
  std::vector<nq_Model*> lights_;
  std::vector<nq_Model*> overlays_;
  int displayID_;
  nq_Model builtInCamera_;
  nq_Model* camera_;
  ProjectionStores stores_;
  nq_ProjectBase* projection_;
  int projectionCount_ = 0;
  nq_Model* stereoCameras_[2] = {nullptr, nullptr};
  nq_ProjectBase* stereoProjections_[2];
  ProjectionStores eyeStores_[2];
  bool stereoOverlayMode_ = true;
};
