#pragma once

#include <string>
#include <vector>

#include <nq/math/Vector.h>

// One recorded command: its code and where its values start in each of the history's five
// value arrays (booleans, integers, vectors, doubles, strings).
struct nq_Command {
  int code = -1;
  int boolStart = 0;
  int intStart = 0;
  int vecStart = 0;
  int doubleStart = 0;
  int strStart = 0;
  bool mark = false;
};

// The undo/redo record of one shape: a linear stack of commands whose values live in five shared
// typed arrays. A command is recorded with Open, pushes and Close; undo and redo only move the
// current index, and reading is refused while a command is open. The history knows nothing of
// what the commands mean.
class nq_History {
 public:
  nq_History() { Clear(); }

  // Drops every command and value, closes, no current command.
  void Clear();
  // Starts recording a command after the current one, discarding the redo tail. False when a
  // command is already open.
  bool Open(int code);
  // Ends the recording; false when nothing was open.
  bool Close();
  bool isOpen() const { return open_; }

  // Append to the open command; refused (reported) while closed.
  void PushBool(bool value);
  void PushInt(int value);
  void PushDouble(double value);
  void PushVec(const nq_Vector& value);
  void PushStr(const std::string& value);

  // Entry i of an array (absolute index: a command's values start at its start index).
  bool GetBool(int i) const;
  int GetInt(int i) const;
  double GetDouble(int i) const;
  nq_Vector GetVec(int i) const;
  std::string GetStr(int i) const;

  // The current index, -1 when no command is current.
  int GetComIndex() const;
  // The current command, or command i (i at most the current index); a default command
  // (code -1) on refusal.
  nq_Command GetCom() const;
  nq_Command GetCom(int i) const;

  void SetMark(bool mark);
  bool GetMarkStatus() const;

  // Step the current index back or forward; false when refused or nothing moves (single steps).
  bool Undo();
  bool Undo(int n);
  bool Redo();
  bool Redo(int n);
  // Whether Redo() would move.
  bool CanRedo() const { return !open_ && current_ + 1 < static_cast<int>(commands_.size()); }

  // Every command up to the current one with its values, and the array sizes.
  void PrintHistory() const;
  void PrintSize() const;

  int GetComSize() const { return static_cast<int>(commands_.size()); }
  int GetBoolSize() const { return static_cast<int>(bools_.size()); }
  int GetIntSize() const { return static_cast<int>(ints_.size()); }
  int GetVecSize() const { return static_cast<int>(vecs_.size()); }
  int GetDoubleSize() const { return static_cast<int>(doubles_.size()); }
  int GetStrSize() const { return static_cast<int>(strs_.size()); }

 private:
  bool refusedWhileOpen(const char* function, int code) const;
  void printCommand(int k) const;

  std::vector<nq_Command> commands_;
  std::vector<unsigned char> bools_;
  std::vector<int> ints_;
  std::vector<nq_Vector> vecs_;
  std::vector<double> doubles_;
  std::vector<std::string> strs_;
  int current_ = -1;
  bool open_ = false;
};
