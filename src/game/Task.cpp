#include "game/Task.h"

#include <algorithm>

TaskBase::TaskBase(TaskManager* manager) {
  if (manager) manager->add(this);
}

TaskBase::~TaskBase() {
  if (manager_) manager_->remove(this);
}

TaskManager::~TaskManager() {
  for (TaskBase* task : tasks_) task->manager_ = nullptr;
}

void TaskManager::add(TaskBase* task) {
  if (!task) return;
  // A task lives in one list at a time: left in another manager's list, it would be run there
  // after its destructor had only taken it out of this one.
  if (task->manager_ && task->manager_ != this) task->manager_->remove(task);
  remove(task);
  tasks_.push_back(task);
  task->manager_ = this;
}

void TaskManager::remove(TaskBase* task) {
  const auto found = std::find(tasks_.begin(), tasks_.end(), task);
  if (found == tasks_.end()) return;
  tasks_.erase(found);
  task->manager_ = nullptr;
}

void TaskManager::run() {
  // Indexing keeps a misbehaving task that leaves the list during its update from invalidating
  // the loop.
  for (size_t i = 0; i < tasks_.size(); ++i) tasks_[i]->update();
}

TaskBase* TaskManager::getTask(size_t index) const {
  return index < tasks_.size() ? tasks_[index] : nullptr;
}
