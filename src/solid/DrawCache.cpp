#include <nq/solid/DrawCache.h>

#include <nq/base/Error.h>

template <typename T>
void nq_DrawList<T>::append(T* element) {
  const size_t slot = static_cast<size_t>(element->getID() - 1);
  if (position_.size() <= slot) position_.resize(slot + 1, -1);
  if (position_[slot] >= 0) return;
  position_[slot] = static_cast<int>(items_.size());
  items_.push_back(element);
}

template <typename T>
void nq_DrawList<T>::remove(const T* element) {
  const int id = element->getID();
  const size_t slot = static_cast<size_t>(id - 1);
  if (id <= 0 || slot >= position_.size() || position_[slot] < 0) return;
  items_[static_cast<size_t>(position_[slot])] = nullptr;
  position_[slot] = -1;
  if (++holes_ > size() && holes_ > 16) compact();
}

template <typename T>
void nq_DrawList<T>::compact() {
  size_t kept = 0;
  for (T* item : items_) {
    if (!item) continue;
    position_[static_cast<size_t>(item->getID() - 1)] = static_cast<int>(kept);
    items_[kept++] = item;
  }
  items_.resize(kept);
  holes_ = 0;
}

template <typename T>
void nq_DrawList<T>::clear() {
  items_.clear();
  position_.clear();
  holes_ = 0;
}

template <typename T>
std::vector<T*> nq_DrawList<T>::items() const {
  std::vector<T*> list;
  list.reserve(static_cast<size_t>(size()));
  forEach([&list](T* item) { list.push_back(item); });
  return list;
}

template class nq_DrawList<nq_Vertex>;
template class nq_DrawList<nq_Edge>;
template class nq_DrawList<nq_Loop>;

void nq_DrawCache::clearDrawCache() {
  vertices_.clear();
  edges_.clear();
  loops_.clear();
}

void nq_DrawCache::rebuildDrawCache() {
  clearDrawCache();
  for (nq_Vertex* v = GetNextV(nullptr); v; v = GetNextV(v)) vertices_.append(v);
  for (nq_Edge* e = GetNextE(nullptr); e; e = GetNextE(e)) edges_.append(e);
  for (nq_Loop* l = GetNextL(nullptr); l; l = GetNextL(l)) loops_.append(l);
}

void nq_DrawCache::PrintDrawCache() const {
  nq_PrintError("(vSize, lSize) = %d, %d", vertices_.size(), loops_.size());
}
