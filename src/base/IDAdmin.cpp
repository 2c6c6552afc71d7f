#include <nq/base/IDAdmin.h>

#include <algorithm>
#include <iterator>

void nq_IDAdmin::Init(int start) {
  start_ = start;
  max_ = start - 1;
  freeList_.clear();
  live_.clear();
}

int nq_IDAdmin::CreateID() {
  if (!freeList_.empty()) {
    const int id = freeList_.back();
    freeList_.pop_back();
    live_[slot(id)] = 1;
    return id;
  }
  ++max_;
  live_.push_back(1);
  return max_;
}

bool nq_IDAdmin::CreateID(int id) {
  if (id < start_ || id > max_ || live_[slot(id)] != 0) return false;
  live_[slot(id)] = 1;
  // Searched from the top: an ID revived by redo is usually the one freed last.
  const auto it = std::find(freeList_.rbegin(), freeList_.rend(), id);
  if (it != freeList_.rend()) freeList_.erase(std::next(it).base());
  return true;
}

bool nq_IDAdmin::EraseID(int id) {
  if (!ExistID(id)) return false;
  freeList_.push_back(id);
  live_[slot(id)] = 0;
  return true;
}

int nq_IDAdmin::GetMaxID() const {
  for (int id = max_; id >= start_; --id) {
    if (live_[slot(id)] != 0) return id;
  }
  return start_ - 1;
}

int nq_IDAdmin::GetNext(int id) const {
  if (id >= max_) return start_ - 1;
  for (int next = std::max(id + 1, start_); next <= max_; ++next) {
    if (live_[slot(next)] != 0) return next;
  }
  return start_ - 1;
}

void nq_IDAdmin::Resize(int n) {
  Init(start_);
  if (n <= 0) return;
  max_ = start_ + n - 1;
  live_.assign(static_cast<size_t>(n), 1);
}
