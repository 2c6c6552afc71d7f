/*
 * Checks the two-way link between tasks and their TaskManager: a manager lists the tasks it
 * updates, and a task knows the manager it is in. Test tasks write their letter to a shared
 * string, so a result such as "cab" shows both who was updated and in what order. The tests join,
 * move, remove and destroy either side and check that the other keeps no stale entry or pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Task.h"

namespace {

// Appends its name to a shared log on each update, so a run shows which tasks ran in what order.
class RecordingTask : public TaskBase {
 public:
  // A null manager leaves the task unlisted; otherwise construction adds it, so such tasks run in
  // the order they are constructed.
  RecordingTask(std::string& log, char name, TaskManager* manager = nullptr)
      : TaskBase(manager), log_(log), name_(name) {}
  void update() override { log_ += name_; }

 private:
  // Held by reference, so the string must outlive the task.
  std::string& log_;
  char name_;
};

// Copies the list through getTask, so a test can compare content and order in one step.
std::vector<TaskBase*> listed(const TaskManager& manager) {
  std::vector<TaskBase*> tasks;
  for (size_t i = 0; i < manager.getTaskCount(); ++i) tasks.push_back(manager.getTask(i));
  return tasks;
}

std::string runOnce(TaskManager& manager, std::string& log) {
  // Clearing first makes the result show this run alone, not the ones before it.
  log.clear();
  manager.run();
  return log;
}

TEST(TaskTest, ConstructorJoinsTheGivenManagerOnly) {
  std::string log;
  TaskManager manager;
  RecordingTask alone(log, 'a');
  RecordingTask joined(log, 'b', &manager);
  EXPECT_EQ(alone.getManager(), nullptr);
  EXPECT_EQ(joined.getManager(), &manager);
  EXPECT_EQ(listed(manager), std::vector<TaskBase*>({&joined}));
  EXPECT_EQ(runOnce(manager, log), "b");
}

TEST(TaskTest, RunCallsEveryTaskOnceInInsertionOrder) {
  std::string log;
  TaskManager manager;
  RecordingTask c(log, 'c'), a(log, 'a'), b(log, 'b');
  EXPECT_EQ(runOnce(manager, log), "") << "an empty manager runs nothing";
  manager.add(&c);
  manager.add(&a);
  manager.add(&b);
  EXPECT_EQ(runOnce(manager, log), "cab");
  EXPECT_EQ(runOnce(manager, log), "cab") << "every run calls each task again";
  // Three tasks have indices 0 to 2; an index past the end gives null.
  EXPECT_EQ(manager.getTask(3), nullptr);
}

TEST(TaskTest, AddingAListedTaskMovesItToTheEnd) {
  std::string log;
  TaskManager manager;
  RecordingTask a(log, 'a', &manager), b(log, 'b', &manager), c(log, 'c', &manager);
  // The task is first in the list, so this add must take out the old entry as well as append a new
  // one.
  manager.add(&a);
  EXPECT_EQ(listed(manager), std::vector<TaskBase*>({&b, &c, &a}));
  EXPECT_EQ(runOnce(manager, log), "bca") << "listed once, so updated once";
  manager.add(&a);
  EXPECT_EQ(listed(manager), std::vector<TaskBase*>({&b, &c, &a})) << "already last: stays last";
  EXPECT_EQ(a.getManager(), &manager);
  // One remove has to clear the task completely; a duplicate from the adds above would still be
  // listed after it.
  manager.remove(&a);
  EXPECT_EQ(listed(manager), std::vector<TaskBase*>({&b, &c})) << "no second entry left behind";
}

TEST(TaskTest, RemoveTakesTheTaskOutAndLeavesUnlistedTasksAlone) {
  std::string log;
  TaskManager manager, other;
  RecordingTask a(log, 'a', &manager), b(log, 'b', &manager);
  RecordingTask elsewhere(log, 'e', &other);
  RecordingTask nowhere(log, 'n');

  // Neither task is in this manager's list, so remove must change neither the list nor the task's
  // own manager pointer.
  manager.remove(&elsewhere);
  manager.remove(&nowhere);
  EXPECT_EQ(listed(manager), std::vector<TaskBase*>({&a, &b}));
  EXPECT_EQ(elsewhere.getManager(), &other) << "a task of another manager keeps its manager";
  EXPECT_EQ(listed(other), std::vector<TaskBase*>({&elsewhere}));
  EXPECT_EQ(nowhere.getManager(), nullptr);

  manager.remove(&a);
  EXPECT_EQ(a.getManager(), nullptr);
  EXPECT_EQ(runOnce(manager, log), "b");
  manager.remove(&a);
  EXPECT_EQ(listed(manager), std::vector<TaskBase*>({&b})) << "a second remove changes nothing";
  manager.add(&a);
  EXPECT_EQ(runOnce(manager, log), "ba") << "a removed task can be added again";
}

TEST(TaskTest, AddingToAnotherManagerLeavesTheFirstOne) {
  std::string log;
  TaskManager first;
  // Heap allocation lets the test destroy the task while both managers still exist.
  auto task = std::make_unique<RecordingTask>(log, 'a', &first);
  RecordingTask stays(log, 's', &first);
  {
    TaskManager second;
    second.add(task.get());
    EXPECT_EQ(task->getManager(), &second);
    EXPECT_EQ(listed(first), std::vector<TaskBase*>({&stays}));
    EXPECT_EQ(runOnce(second, log), "a");
    // The destructor must take the task out of second, its current manager; the entry in first was
    // already dropped when second.add ran.
    task.reset();
    EXPECT_EQ(second.getTaskCount(), 0u);
  }
  EXPECT_EQ(runOnce(first, log), "s") << "the destroyed task must not linger in the first list";
}

TEST(TaskTest, NullTaskIsIgnored) {
  std::string log;
  TaskManager manager;
  RecordingTask a(log, 'a', &manager);
  manager.add(nullptr);
  manager.remove(nullptr);
  EXPECT_EQ(listed(manager), std::vector<TaskBase*>({&a}));
  EXPECT_EQ(runOnce(manager, log), "a");
}

TEST(TaskTest, DestroyingATaskRemovesItFromItsManager) {
  std::string log;
  TaskManager manager;
  RecordingTask a(log, 'a', &manager);
  auto middle = std::make_unique<RecordingTask>(log, 'm', &manager);
  RecordingTask c(log, 'c', &manager);
  auto unlisted = std::make_unique<RecordingTask>(log, 'u');
  middle.reset();
  unlisted.reset();
  EXPECT_EQ(listed(manager), std::vector<TaskBase*>({&a, &c}));
  EXPECT_EQ(runOnce(manager, log), "ac");
}

TEST(TaskTest, DestroyingTheManagerLeavesItsTasksWithNoManager) {
  std::string log;
  auto manager = std::make_unique<TaskManager>();
  auto a = std::make_unique<RecordingTask>(log, 'a', manager.get());
  RecordingTask b(log, 'b', manager.get());
  // The manager goes first here, so it must clear the manager pointer of the tasks still listed.
  // It does not own them: both objects are used afterwards.
  manager.reset();
  EXPECT_EQ(a->getManager(), nullptr);
  EXPECT_EQ(b.getManager(), nullptr);
  a.reset();  // must not reach back into the destroyed manager

  TaskManager next;
  next.add(&b);
  EXPECT_EQ(b.getManager(), &next);
  EXPECT_EQ(runOnce(next, log), "b");
}

}  // namespace
