#pragma once

#include <string>

// Output modes of the process-wide error reporter. Odd modes write at once, even modes queue
// until nq_FlushError. Any other non-zero value queues records that are never written.
enum nq_ErrorOutput {
  NQ_ERR_NONE = 0,
  NQ_ERR_ALERT = 1,
  NQ_ERR_ALERT_QUEUE = 2,
  NQ_ERR_STDERR = 3,
  NQ_ERR_STDERR_QUEUE = 4,
  NQ_ERR_STDOUT = 5,
  NQ_ERR_STDOUT_QUEUE = 6,
  NQ_ERR_BROWSER = 7,
  NQ_ERR_BROWSER_QUEUE = 8,
  NQ_ERR_FILE = 9
};

// Full report: "<className>::<functionName> -- ErrorCode <code>\n<message>".
void nq_ReportError(const std::string& className, const std::string& functionName, int code,
                    const std::string& message);
void nq_ReportError(const std::string& className, const std::string& functionName, int code);
// Message-only report.
void nq_ReportError(const std::string& message);
// Message-only report of printf-formatted text, cut at 1,023 characters.
void nq_PrintError(const char* format, ...) __attribute__((format(printf, 1, 2)));

void nq_SetErrorOutput(int mode);
int nq_GetErrorOutput();
// Closes an open log file and opens the named one for appending; true when that worked.
bool nq_SetErrorLogFile(const std::string& fileName);
// Writes and removes the oldest queued record; false under NQ_ERR_NONE or with an empty queue.
bool nq_FlushError();
