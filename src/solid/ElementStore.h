#pragma once

#include <memory>
#include <vector>

#include <nq/base/IDAdmin.h>

// The elements of one kind in a store: an identifier administrator and one slot per identifier
// (slot = ID - 1). Freed elements stay in their slot with ID -1 and are recycled when their
// identifier is handed out again.
template <typename T>
class nq_ElementStore {
 public:
  T* create() { return place(admin_.CreateID()); }
  T* create(int id) { return admin_.CreateID(id) ? place(id) : nullptr; }

  bool erase(int id) {
    if (!admin_.EraseID(id)) return false;
    T* element = slots_[static_cast<size_t>(id - 1)].get();
    element->setID(-1);
    element->clearAllAttr();
    return true;
  }

  // -1 (a fresh ID) or a freed ID that create(id) would accept.
  bool available(int id) const { return id == -1 || admin_.CanCreateID(id); }

  T* get(int id) const {
    return admin_.ExistID(id) ? slots_[static_cast<size_t>(id - 1)].get() : nullptr;
  }
  bool exists(const T* element) const {
    return element && get(element->getID()) == element;
  }
  int count() const { return admin_.GetIDNum(); }
  T* last() const { return get(admin_.GetMaxID()); }
  T* next(const T* element) const { return get(admin_.GetNext(element ? element->getID() : 0)); }

  void clear() {
    admin_.Init(1);
    slots_.clear();
  }
  // Exactly IDs 1..n live, each slot holding a default element with its ID. Every element is
  // new: one kept from before could still point at elements the shrinking destroyed.
  void resize(int n) {
    const size_t size = n > 0 ? static_cast<size_t>(n) : 0;
    slots_.resize(size);
    for (size_t i = 0; i < size; ++i) slots_[i] = std::make_unique<T>(static_cast<int>(i) + 1);
    admin_.Resize(n);
  }
  // Same administrator and slot count as other; slots other has free hold freed elements here.
  void mirror(const nq_ElementStore& other) {
    resize(static_cast<int>(other.slots_.size()));
    admin_ = other.admin_;
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!admin_.ExistID(static_cast<int>(i) + 1)) slots_[i]->setID(-1);
    }
  }
  // The element in a slot, live or not (for the copy, which walks slots).
  T* slot(size_t i) const { return i < slots_.size() ? slots_[i].get() : nullptr; }
  size_t slotCount() const { return slots_.size(); }
  const nq_IDAdmin& admin() const { return admin_; }

 private:
  T* place(int id) {
    const size_t index = static_cast<size_t>(id - 1);
    if (index == slots_.size()) {
      slots_.push_back(std::make_unique<T>(id));
    } else {
      slots_[index]->Init(id);
    }
    return slots_[index].get();
  }

  nq_IDAdmin admin_;
  std::vector<std::unique_ptr<T>> slots_;
};
