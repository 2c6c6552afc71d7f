#include <cstdarg>
#include <cstdio>
#include <string>

#include <nq/base/Error.h>
#include <nq/solid/History.h>

namespace {

// Appends the formatted entry to a ", "-separated list.
void appendEntry(std::string& line, bool first, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void appendEntry(std::string& line, bool first, const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (!first) line += ", ";
  line += buffer;
}

}  // namespace

void nq_History::printCommand(int k) const {
  const nq_Command& com = commands_[static_cast<size_t>(k)];
  // A command's values end where the next command's start, or at the array's end.
  const bool last = k + 1 == GetComSize();
  const nq_Command& next = last ? com : commands_[static_cast<size_t>(k) + 1];
  auto end = [last](int nextStart, int size) { return last ? size : nextStart; };

  nq_PrintError("Com[%d] (%d) = ", k, com.code);
  std::string line = "\tBool = (";
  for (int i = com.boolStart; i < end(next.boolStart, GetBoolSize()); ++i)
    appendEntry(line, i == com.boolStart, "%s", bools_[static_cast<size_t>(i)] ? "t" : "f");
  nq_PrintError("%s)", line.c_str());
  line = "\tInt = (";
  for (int i = com.intStart; i < end(next.intStart, GetIntSize()); ++i)
    appendEntry(line, i == com.intStart, "%d", ints_[static_cast<size_t>(i)]);
  nq_PrintError("%s)", line.c_str());
  line = "\tVec = (";
  for (int i = com.vecStart; i < end(next.vecStart, GetVecSize()); ++i) {
    const nq_Vector& v = vecs_[static_cast<size_t>(i)];
    appendEntry(line, i == com.vecStart, "(%g, %g, %g)", v.x, v.y, v.z);
  }
  nq_PrintError("%s);", line.c_str());
  line = "\tdouble = (";
  for (int i = com.doubleStart; i < end(next.doubleStart, GetDoubleSize()); ++i)
    appendEntry(line, i == com.doubleStart, "%f", doubles_[static_cast<size_t>(i)]);
  nq_PrintError("%s);", line.c_str());
  line = "\tString = (";
  for (int i = com.strStart; i < end(next.strStart, GetStrSize()); ++i)
    appendEntry(line, i == com.strStart, "%s", strs_[static_cast<size_t>(i)].c_str());
  nq_PrintError("%s);", line.c_str());
}

void nq_History::PrintHistory() const {
  for (int k = 0; k <= current_ && k < GetComSize(); ++k) printCommand(k);
}

void nq_History::PrintSize() const {
  nq_PrintError("ComSize = %d", GetComSize());
  nq_PrintError("boolSize = %d", GetBoolSize());
  nq_PrintError("intSize = %d", GetIntSize());
  nq_PrintError("vecSize = %d", GetVecSize());
}
