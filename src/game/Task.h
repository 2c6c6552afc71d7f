#pragma once

#include <cstddef>
#include <vector>

class TaskManager;

// A per-frame behaviour. While listed in a manager, the task knows that manager so that it can
// leave the list when it is destroyed.
class TaskBase {
 public:
  explicit TaskBase(TaskManager* manager = nullptr);
  virtual ~TaskBase();
  TaskBase(const TaskBase&) = delete;
  TaskBase& operator=(const TaskBase&) = delete;

  // Called once per frame by the manager.
  virtual void update() = 0;

  // The manager whose list holds this task, or null.
  TaskManager* getManager() const { return manager_; }

 private:
  friend class TaskManager;
  TaskManager* manager_ = nullptr;
};

// Runs its tasks once per frame in insertion order. The tasks are not owned. A task must not be
// added or removed while run() is calling the tasks.
class TaskManager {
 public:
  TaskManager() = default;
  virtual ~TaskManager();
  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

  // Appends the task; a task already listed moves to the end instead of appearing twice.
  void add(TaskBase* task);
  // Takes the task out of the list; a task not listed here is left alone.
  void remove(TaskBase* task);
  // Calls update() of every task in list order.
  void run();

  size_t getTaskCount() const { return tasks_.size(); }
  TaskBase* getTask(size_t index) const;

 private:
  std::vector<TaskBase*> tasks_;
};
