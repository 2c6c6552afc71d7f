#include "viewer/Reports.h"

#include <nq/base/Error.h>
#include <nq/base/ErrorRecord.h>

namespace nqview {

namespace {
// A queueing mode no output writes; the queue is emptied when the collector goes.
constexpr int kSilentQueue = 100;
}  // namespace

ReportCollector::ReportCollector() : savedMode_(nq_GetErrorOutput()) {
  nq_SetErrorObserver([this](const nq_ErrorRecord& record) {
    if (!first_.empty()) return;
    if (record.full && !record.className.empty()) {
      first_ = record.className + "::" + record.functionName + ": " + record.message;
    } else {
      first_ = record.message;
    }
  });
  nq_SetErrorOutput(kSilentQueue);
}

ReportCollector::~ReportCollector() {
  nq_SetErrorObserver(nullptr);
  // Flushing in the silent mode drops what was queued without writing it.
  while (nq_FlushError()) {
  }
  nq_SetErrorOutput(savedMode_);
}

}  // namespace nqview
