#include <nq/solid/History.h>

#include <algorithm>

#include <nq/base/Error.h>

namespace {

const char* const kClass = "nq_History";

// Entry i of an array, or the reported fallback when i lies outside it.
template <typename T>
T entryOr(const std::vector<T>& values, int i, const char* function, T fallback) {
  if (i < 0 || i >= static_cast<int>(values.size())) {
    nq_ReportError(kClass, function, 2, "Stack OverFlow Error.");
    return fallback;
  }
  return values[static_cast<size_t>(i)];
}

template <typename T>
void cutTo(std::vector<T>& values, int length) {
  if (length < static_cast<int>(values.size())) values.resize(static_cast<size_t>(length));
}

}  // namespace

bool nq_History::refusedWhileOpen(const char* function, int code) const {
  if (!open_) return false;
  nq_ReportError(kClass, function, code, "Command Open Error.");
  return true;
}

void nq_History::Clear() {
  commands_.clear();
  bools_.clear();
  ints_.clear();
  vecs_.clear();
  doubles_.clear();
  strs_.clear();
  current_ = -1;
  open_ = false;
}

bool nq_History::Open(int code) {
  if (open_) return false;
  ++current_;
  const size_t slot = static_cast<size_t>(current_);
  if (slot < commands_.size()) {
    commands_.resize(slot + 1);
    nq_Command& com = commands_[slot];
    cutTo(bools_, com.boolStart);
    cutTo(ints_, com.intStart);
    cutTo(vecs_, com.vecStart);
    cutTo(doubles_, com.doubleStart);
    cutTo(strs_, com.strStart);
    com.code = code;
    // A new command: the mark of the one undone here must not make undo stop inside it.
    com.mark = false;
  } else {
    nq_Command com;
    com.code = code;
    com.boolStart = GetBoolSize();
    com.intStart = GetIntSize();
    com.vecStart = GetVecSize();
    com.doubleStart = GetDoubleSize();
    com.strStart = GetStrSize();
    commands_.push_back(com);
  }
  open_ = true;
  return true;
}

bool nq_History::Close() {
  if (!open_) return false;
  open_ = false;
  return true;
}

void nq_History::PushBool(bool value) {
  if (!open_) return (void)nq_ReportError(kClass, "PushBool", 1, "Command Open Error.");
  bools_.push_back(value ? 1 : 0);
}

void nq_History::PushInt(int value) {
  if (!open_) return (void)nq_ReportError(kClass, "PushInt", 1, "Command Open Error.");
  ints_.push_back(value);
}

void nq_History::PushDouble(double value) {
  if (!open_) return (void)nq_ReportError(kClass, "PushDouble", 1, "Command Open Error.");
  doubles_.push_back(value);
}

void nq_History::PushVec(const nq_Vector& value) {
  if (!open_) return (void)nq_ReportError(kClass, "PushVec", 1, "Command Open Error.");
  vecs_.push_back(value);
}

void nq_History::PushStr(const std::string& value) {
  if (!open_) return (void)nq_ReportError(kClass, "PushStr", 1, "Command Open Error.");
  strs_.push_back(value);
}

bool nq_History::GetBool(int i) const {
  if (refusedWhileOpen("GetBool", 1)) return false;
  return entryOr<unsigned char>(bools_, i, "GetBool", 0) != 0;
}

int nq_History::GetInt(int i) const {
  if (refusedWhileOpen("GetInt", 1)) return 0;
  return entryOr(ints_, i, "GetInt", 0);
}

double nq_History::GetDouble(int i) const {
  if (refusedWhileOpen("GetDouble", 1)) return 0.0;
  return entryOr(doubles_, i, "GetDouble", 0.0);
}

nq_Vector nq_History::GetVec(int i) const {
  if (refusedWhileOpen("GetVec", 1)) return nq_Vector();
  return entryOr(vecs_, i, "GetVec", nq_Vector());
}

std::string nq_History::GetStr(int i) const {
  if (refusedWhileOpen("GetStr", 1)) return std::string();
  return entryOr(strs_, i, "GetStr", std::string());
}

int nq_History::GetComIndex() const {
  if (refusedWhileOpen("GetComIndex", 1)) return -1;
  return current_;
}

nq_Command nq_History::GetCom() const {
  if (refusedWhileOpen("GetCom", 1)) return nq_Command();
  if (current_ < 0) {
    nq_ReportError(kClass, "GetCom", 2, "Stack Empty Error.");
    return nq_Command();
  }
  return commands_[static_cast<size_t>(current_)];
}

nq_Command nq_History::GetCom(int i) const {
  if (refusedWhileOpen("GetCom", 3)) return nq_Command();
  if (current_ < 0 || i < 0 || i > current_) {
    nq_ReportError(kClass, "GetCom", 4, "Stack OverFlow Error.");
    return nq_Command();
  }
  return commands_[static_cast<size_t>(i)];
}

void nq_History::SetMark(bool mark) {
  if (refusedWhileOpen("SetMark", 1)) return;
  if (current_ >= 0) commands_[static_cast<size_t>(current_)].mark = mark;
}

bool nq_History::GetMarkStatus() const {
  if (refusedWhileOpen("GetMarkStatus", 1)) return false;
  return current_ >= 0 && commands_[static_cast<size_t>(current_)].mark;
}

bool nq_History::Undo() {
  if (refusedWhileOpen("Undo", 1)) return false;
  if (current_ < 0) return false;
  --current_;
  return true;
}

bool nq_History::Undo(int n) {
  if (refusedWhileOpen("Undo", 2)) return false;
  // Kept inside [-1, last] whatever n is, so a negative count cannot pass the last command.
  const long target = static_cast<long>(current_) - n;
  current_ = static_cast<int>(std::clamp<long>(target, -1, GetComSize() - 1));
  return true;
}

bool nq_History::Redo() {
  if (refusedWhileOpen("Redo", 1)) return false;
  if (current_ + 1 >= GetComSize()) return false;
  ++current_;
  return true;
}

bool nq_History::Redo(int n) {
  if (refusedWhileOpen("Redo", 2)) return false;
  const long target = static_cast<long>(current_) + n;
  current_ = static_cast<int>(std::clamp<long>(target, -1, GetComSize() - 1));
  return true;
}
