#include <nq/scene/Scene.h>

nq_Scene::nq_Scene() : background_(0.0f, 0.0f, 0.0f, 1.0f) { setObjectKind(NQ_OBJ_SCENE); }
