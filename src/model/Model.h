#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <nq/appearance/Color.h>
#include <nq/appearance/Material.h>
#include <nq/model/MatrixAdmin.h>
#include <nq/model/ModelObserver.h>
#include <nq/shape/DrawMode.h>
#include <nq/shape/MaterialMode.h>

class nq_Shape;
class nq_Tree;
class nq_TreeData;

// A sphere moving from a start to an end centre, for swept tests of callers that keep their
// own motion.
class nq_SphereBoundary {
 public:
  nq_SphereBoundary() = default;
  virtual ~nq_SphereBoundary() = default;

  // A negative radius (below -1e-8) is stored as 0.
  void setRadius(double r) { radius_ = r < -NQ_LOOSE_TOLERANCE ? 0.0 : r; }
  double getRadius() const { return radius_; }
  void setStartPosition(const nq_Vector& p) { startPosition_ = p; }
  const nq_Vector& getStartPosition() const { return startPosition_; }
  void setEndPosition(const nq_Vector& p) { endPosition_ = p; }
  const nq_Vector& getEndPosition() const { return endPosition_; }

 private:
  double radius_ = 0.0;
  nq_Vector startPosition_;
  nq_Vector endPosition_;
};

// The drawable node of a scene: a placement, a shape it does not own, its own material and
// optional point and line colours, drawing attributes, an optional parent whose placement it
// inherits, a snapshot of an earlier placement and a bounding sphere.
//
// Hierarchies live in one process-wide tree (root "modelTree"): a model joins it, under a node
// named "m<ID>", on its first hierarchy operation. A model that goes detaches its children
// (they become top-level models), leaves its parent and tells every observer (the displays
// that list it), so no model, tree node or display ever refers to a destroyed model.
class nq_Model : public nq_MatrixAdmin {
 public:
  nq_Model();
  ~nq_Model() override;
  nq_Model(const nq_Model&) = delete;
  nq_Model& operator=(const nq_Model&) = delete;

  // Hooks for derived models around the drawing of their shape; nq_Model does nothing.
  // preDraw: transform set, shape not yet drawn. postDraw: right after the shape.
  virtual void preDraw() {}
  virtual void postDraw() {}
  // The model's texture has been bound, its geometry not yet sent.
  virtual void textureBound(unsigned int textureName) { (void)textureName; }

  // ---- shape, material, colours ----
  // A shape of another kind than the current one (or the first shape) resets the draw mode
  // from its kind; the same kind or none keeps it.
  void setShape(nq_Shape* shape);
  nq_Shape* getShape() const { return shape_; }

  void setMaterial(const nq_Material& material);
  // The own material stays stored but no longer applies; the parent's is used.
  void unsetMaterial() { materialSet_ = false; }
  bool isMaterialSet() const { return materialSet_; }
  nq_Material* getMaterial() { return &material_; }
  const nq_Material* getMaterial() const { return &material_; }
  // The nearest model up the parent chain whose material is set, else the top-most ancestor's
  // own material.
  const nq_Material* getEffectiveMaterial() const;

  // (r, g, b, 1). A failed set leaves the colour as it was (none stays none).
  bool setPointColor(double r, double g, double b);
  // Red, green and blue of the colour with alpha 1; none is ignored.
  bool setPointColor(const nq_Color* color);
  bool setPointColor(const nq_Color& color) { return setPointColor(&color); }
  nq_Color* getPointColor() { return pointColor_.get(); }
  const nq_Color* getPointColor() const { return pointColor_.get(); }
  // The own colour, else the nearest ancestor's; none when no model up the chain has one.
  const nq_Color* getEffectivePointColor() const;
  void removePointColor() { pointColor_.reset(); }

  bool setLineColor(double r, double g, double b);
  bool setLineColor(const nq_Color* color);
  bool setLineColor(const nq_Color& color) { return setLineColor(&color); }
  nq_Color* getLineColor() { return lineColor_.get(); }
  const nq_Color* getLineColor() const { return lineColor_.get(); }
  const nq_Color* getEffectiveLineColor() const;
  void removeLineColor() { lineColor_.reset(); }

  // ---- drawing attributes ----
  void setDrawMode(int mode) { drawMode_ = mode; }
  int getDrawMode() const { return drawMode_; }
  void setMaterialMode(int mode) { materialMode_ = mode; }
  int getMaterialMode() const { return materialMode_; }
  // Sizes of 1e-8 or less are ignored.
  void setPointSize(double size);
  double getPointSize() const { return pointSize_; }
  void setLineWidth(double width);
  double getLineWidth() const { return lineWidth_; }
  void setPickable(bool on) { pickable_ = on; }
  bool isPickable() const { return pickable_; }
  void setSmoothShading(bool on) { smoothShading_ = on; }
  bool isSmoothShading() const { return smoothShading_; }
  void setReverseOrder(bool on) { reverseOrder_ = on; }
  bool isReverseOrder() const { return reverseOrder_; }
  unsigned int getID() const { return id_; }

  // ---- hierarchy ----
  // With keepGlobal the model keeps its world placement, re-expressed in the new frame;
  // without, its local placement stays and it moves with the new parent. A parent that is
  // this model or one of its descendants is refused (false) and the model is left top-level.
  // None as parent means removeParent.
  bool setParent(nq_Model* parent, bool keepGlobal);
  // False when the model has no parent.
  bool removeParent(bool keepGlobal);
  nq_Model* getParent() const { return parent_; }
  // setParent(this) on the child; true for none.
  bool addChild(nq_Model* child, bool keepGlobal);
  // False unless the child's parent is this model.
  bool removeChild(nq_Model* child, bool keepGlobal);
  void removeAllChildren(bool keepGlobal);
  // The first child for none, else the child attached after `previous`; none at the end, for
  // a model that is not a child of this one, and when this model never joined the tree.
  nq_Model* nextChild(const nq_Model* previous) const;
  bool isInTree() const { return inTree_; }
  const nq_TreeData* getTreeNode() const { return treeNode_; }
  // The process-wide model tree, for inspection.
  static const nq_Tree& getModelTree();

  // ---- observers ----
  // Each attach is matched by one detach: an observer that refers to the model from several
  // places attaches once per place. Detaching an observer that is not attached does nothing.
  void attachObserver(nq_ModelObserver* observer);
  void detachObserver(nq_ModelObserver* observer);
  bool isObservedBy(const nq_ModelObserver* observer) const;

  // ---- world coordinates (through the parent chain) ----
  nq_Matrix getGlobalMatrix() const;
  nq_Matrix getGlobalInverseMatrix() const;
  nq_OrthoMatrix getGlobalRigidMatrix() const;
  nq_OrthoMatrix getGlobalInverseRigidMatrix() const;
  nq_Vector getGlobalPosition() const;
  // Not normalised: a scaled parent changes their length.
  nq_Vector getGlobalVec() const;
  nq_Vector getGlobalUpvec() const;
  nq_Angle getGlobalAngle() const;

  // ---- snapshot ----
  void takeSnapshot();
  bool isSnapshotTaken() const { return snapshotTaken_; }
  const nq_HVector& getSnapshotPosition() const { return snapshotPosition_; }
  const nq_HVector& getSnapshotGlobalPosition() const { return snapshotGlobalPosition_; }
  const nq_Angle& getSnapshotAngle() const { return snapshotAngle_; }
  // Back to the snapshot's local position and angle.
  bool restoreSnapshot();
  // t in (0, 1]: orientation slerped from the snapshot (t -> 0) to the current one (t = 1),
  // position interpolated linearly.
  bool restoreSnapshot(double t);

  // ---- bounds ----
  // Only positive radii are stored.
  void setBoundRadius(double r);
  double getBoundRadius() const { return boundRadius_; }
  bool overlaps(const nq_Model* other) const;
  // Swept spheres from the snapshot global positions to the current ones; both models need a
  // snapshot.
  bool collides(const nq_Model* other) const;
  // Motion parameter of first contact (0 at the snapshots, 1 now); 0 when collides has no
  // grounds to test.
  double collisionTime(const nq_Model* other) const;

 private:
  void registerInTree();
  nq_Model* firstChild() const;
  void applyGlobalPlacement(const nq_Matrix& m);
  static bool storeColor(std::unique_ptr<nq_Color>& slot, double r, double g, double b);
  // Relative start offset D, relative motion V and radius sum R of a swept pair.
  void sweep(const nq_Model& other, nq_Vector& d, nq_Vector& v, double& r) const;

  nq_Material material_;
  std::unique_ptr<nq_Color> pointColor_;
  std::unique_ptr<nq_Color> lineColor_;
  nq_Shape* shape_ = nullptr;
  // Kind of the current shape, read when it is set: the shape is not owned and may be gone by
  // the time the next one is set.
  int shapeKind_ = NQ_OBJ_NONE;
  nq_Model* parent_ = nullptr;
  nq_TreeData* treeNode_ = nullptr;
  bool materialSet_ = false;
  int drawMode_ = NQ_DRAW_NONE;
  int materialMode_ = NQ_MATERIAL_WHOLE;
  double pointSize_ = 1.0;
  double lineWidth_ = 1.0;
  bool pickable_ = false;
  bool smoothShading_ = false;
  bool reverseOrder_ = false;
  bool inTree_ = false;
  unsigned int id_;
  nq_HVector snapshotPosition_{0.0, 0.0, 0.0, 1.0};
  nq_HVector snapshotGlobalPosition_{0.0, 0.0, 0.0, 1.0};
  nq_Angle snapshotAngle_;
  bool snapshotTaken_ = false;
  double boundRadius_ = 0.0;
  // Observers with their attach counts; a model is in few displays, so a list is enough.
  std::vector<std::pair<nq_ModelObserver*, int>> observers_;
};
