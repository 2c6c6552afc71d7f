#pragma once

#include <string>
#include <vector>

#include <nq/base/ErrorRecord.h>

// Captures every error report made while it lives, with its fields, and writes nothing.
// Restores the reporter's mode and drops what it queued when it goes.
class ErrorCapture {
 public:
  ErrorCapture();
  ~ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  const std::vector<nq_ErrorRecord>& records() const { return records_; }
  size_t count() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  const nq_ErrorRecord& last() const { return records_.back(); }
  void clear() { records_.clear(); }

  // True when exactly one report was made and it has these fields.
  bool hasOnly(const std::string& className, const std::string& functionName, int code,
               const std::string& message) const;
  // The message of every captured record, in order.
  std::vector<std::string> messages() const;
  // True when every record came from nq_PrintError (a message without class or method).
  bool printsOnly() const;
  // All captured texts (as the reporter would write them), joined with "\n".
  std::string texts() const;

 private:
  int savedMode_;
  std::vector<nq_ErrorRecord> records_;
};

// gtest-friendly description of a record: "class::function #code: message".
std::string describe(const nq_ErrorRecord& record);

// Expects exactly one report with the given fields, then clears the capture.
#define EXPECT_REPORT(capture, cls, fn, code, msg)                                         \
  do {                                                                                     \
    EXPECT_EQ((capture).count(), 1u) << (capture).texts();                                 \
    if ((capture).count() >= 1) {                                                          \
      EXPECT_EQ(describe((capture).last()),                                                \
                describe(nq_ErrorRecord{cls, fn, code, msg, true}));                       \
    }                                                                                      \
    (capture).clear();                                                                     \
  } while (0)
