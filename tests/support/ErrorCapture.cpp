#include "support/ErrorCapture.h"

#include <nq/base/Error.h>

namespace {
// A non-zero mode that queues without writing; the capture drains the queue itself.
constexpr int kSilentQueueMode = 99;
}  // namespace

ErrorCapture::ErrorCapture() : savedMode_(nq_GetErrorOutput()) {
  // The silent mode must be set before the queue is drained, or old reports would be written out.
  nq_SetErrorOutput(kSilentQueueMode);
  while (nq_FlushError()) {  // drops, without output, whatever an earlier test left queued
  }
  nq_SetErrorObserver([this](const nq_ErrorRecord& record) { records_.push_back(record); });
}

ErrorCapture::~ErrorCapture() {
  // The observer holds this object's address, so it has to go first. The saved mode returns last,
  // after the silent drain.
  nq_SetErrorObserver(nullptr);
  while (nq_FlushError()) {
  }
  nq_SetErrorOutput(savedMode_);
}

bool ErrorCapture::hasOnly(const std::string& className, const std::string& functionName,
                           int code, const std::string& message) const {
  return records_.size() == 1 && records_[0].full && records_[0].className == className &&
         records_[0].functionName == functionName && records_[0].code == code &&
         records_[0].message == message;
}

std::vector<std::string> ErrorCapture::messages() const {
  std::vector<std::string> lines;
  for (const auto& record : records_) lines.push_back(record.message);
  return lines;
}

bool ErrorCapture::printsOnly() const {
  for (const auto& record : records_) {
    if (record.full) return false;
  }
  return true;
}

std::string ErrorCapture::texts() const {
  std::string all;
  for (const auto& record : records_) {
    if (!all.empty()) all += "\n";
    all += record.text();
  }
  return all;
}

std::string describe(const nq_ErrorRecord& record) {
  // Such a record carries no class, function or code worth printing.
  if (!record.full) return "message: " + record.message;
  return record.className + "::" + record.functionName + " #" + std::to_string(record.code) +
         ": " + record.message;
}
