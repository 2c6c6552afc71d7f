#include <nq/fileio/MeshLists.h>

int nq_MeshLists::addPosition(const nq_Vector& position) {
  if (!merge_) return addVertex(position);
  bool isNew = false;
  const int id = heap_.insert(position, &isNew);
  if (isNew) positions.push_back(position);
  return id;
}

int nq_MeshLists::addVertex(const nq_Vector& position) {
  positions.push_back(position);
  return static_cast<int>(positions.size());
}

void nq_MeshLists::addFace(std::vector<int> face, int material) {
  if (material >= 0 && materials.size() < faces.size()) materials.resize(faces.size(), -1);
  faces.push_back(std::move(face));
  if (material >= 0 || !materials.empty()) materials.push_back(material);
}

bool nq_MeshLists::indicesValid() const {
  const long long count = static_cast<long long>(positions.size());
  for (const std::vector<int>& face : faces) {
    if (face.size() < 3) return false;
    for (int index : face) {
      if (index < 1 || index > count) return false;
    }
  }
  return true;
}
