#pragma once

// Kinds of toolkit objects. Models, drawers and the engine dispatch on them.
enum nq_ObjectKind {
  NQ_OBJ_NONE = 0,
  NQ_OBJ_MODEL = 2,
  NQ_OBJ_DISPLAY_LINK = 3,
  NQ_OBJ_SCENE = 4,
  NQ_OBJ_SHAPE = 5,
  NQ_OBJ_LINE = 7,
  NQ_OBJ_POINT_SET = 9,
  NQ_OBJ_INDEX_FACE_SET = 16,
  NQ_OBJ_LIGHT = 17,
  NQ_OBJ_IMAGE = 22,
  NQ_OBJ_TEXTURE = 24,
  NQ_OBJ_RECT_TEXTURE = 25,
  NQ_OBJ_TRI_TEXTURE = 26,
  NQ_OBJ_MESH_TEXTURE = 27,
  NQ_OBJ_IFS_TEXTURE = 28,
  NQ_OBJ_UNI_STR = 30,
  NQ_OBJ_TEXT_IMAGE = 31,
  NQ_OBJ_COLOR = 32,
  NQ_OBJ_MATERIAL = 33,
  NQ_OBJ_PALETTE = 34,
  NQ_OBJ_PLANE = 35,
  NQ_OBJ_WINDOW = 36,
  NQ_OBJ_PICK_DATA = 37,
  NQ_OBJ_PROJECT_BASE = 38,
  NQ_OBJ_PERSPECTIVE = 39,
  NQ_OBJ_FRUSTUM = 40,
  NQ_OBJ_ORTHO = 41,
  NQ_OBJ_VERTEX = 42,
  NQ_OBJ_EDGE = 44,
  NQ_OBJ_LOOP = 45,
  NQ_OBJ_SOLID = 46
};

// Root of most toolkit classes: carries the object kind that the most derived constructor
// passes down.
class nq_BaseObject {
 public:
  explicit nq_BaseObject(int kind = NQ_OBJ_NONE) : objectKind_(kind) {}
  nq_BaseObject(const nq_BaseObject&) = default;
  nq_BaseObject& operator=(const nq_BaseObject&) = default;
  virtual ~nq_BaseObject() = default;

  int getObjectKind() const { return objectKind_; }

 protected:
  void setObjectKind(int kind) { objectKind_ = kind; }

 private:
  int objectKind_;
};
