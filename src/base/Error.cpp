#include <nq/base/Error.h>

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <iostream>

#include <nq/base/ErrorRecord.h>

namespace {

// The process-wide reporter. Lives from first use to the end of the program; on destruction
// it drops what is still queued, closes the log and deletes the error window.
class ErrorReporter {
 public:
  ~ErrorReporter() {
    queue_.clear();
    closeLog();
    if (outputs_.release) outputs_.release();
  }

  void report(nq_ErrorRecord record) {
    if (mode_ == NQ_ERR_NONE) return;
    // Runs before the move below, while the record still holds its strings.
    if (observer_) observer_(record);
    queue_.push_back(std::move(record));
    if (writesAtOnce(mode_)) flush();
  }

  bool flush() {
    if (mode_ == NQ_ERR_NONE || queue_.empty()) return false;
    // Taken off the queue before writing, so a sink that reports or flushes itself does not meet
    // this record again. One call handles one record, and true means it was removed, even if no
    // log was open to receive it.
    nq_ErrorRecord record = std::move(queue_.front());
    queue_.pop_front();
    write(record.text());
    return true;
  }

  bool setLogFile(const std::string& fileName) {
    // The old log is closed first, so a failed open leaves no log and file output is dropped.
    closeLog();
    log_ = std::fopen(fileName.c_str(), "a");
    return log_ != nullptr;
  }

  int mode_ = NQ_ERR_NONE;
  nq_ErrorWindowOutputs outputs_;
  nq_ErrorTextSink alertSink_;
  nq_ErrorTextSink browserSink_;
  nq_ErrorObserver observer_;

 private:
  static bool writesAtOnce(int mode) {
    return mode == NQ_ERR_ALERT || mode == NQ_ERR_STDERR || mode == NQ_ERR_STDOUT ||
           mode == NQ_ERR_BROWSER || mode == NQ_ERR_FILE;
  }

  static void writeTo(const nq_ErrorTextSink& sink, const std::string& text) {
    if (sink) {
      sink(text);
    } else {
      std::cerr << text << "\n" << std::flush;
    }
  }

  void write(const std::string& text) {
    switch (mode_) {
      case NQ_ERR_ALERT:
      case NQ_ERR_ALERT_QUEUE:
        writeTo(alertSink_ ? alertSink_ : outputs_.alert, text);
        break;
      case NQ_ERR_STDERR:
      case NQ_ERR_STDERR_QUEUE:
        std::cerr << text << "\n" << std::flush;
        break;
      case NQ_ERR_STDOUT:
      case NQ_ERR_STDOUT_QUEUE:
        std::cout << text << "\n" << std::flush;
        break;
      case NQ_ERR_BROWSER:
      case NQ_ERR_BROWSER_QUEUE:
        writeTo(browserSink_ ? browserSink_ : outputs_.browser, text);
        break;
      case NQ_ERR_FILE:
        if (log_) {
          std::fputs(text.c_str(), log_);
          std::fputs("\n", log_);
          std::fflush(log_);
        }
        break;
      default:
        break;
    }
  }

  void closeLog() {
    if (log_) std::fclose(log_);
    // Cleared so that a second close, as in the destructor, does nothing.
    log_ = nullptr;
  }

  std::deque<nq_ErrorRecord> queue_;
  std::FILE* log_ = nullptr;
};

ErrorReporter& reporter() {
  // Built on the first call, so reports made during static initialization already find a working
  // reporter.
  static ErrorReporter instance;
  return instance;
}

}  // namespace

std::string nq_ErrorRecord::text() const {
  if (!full) return message;
  char codeLine[64];
  // Class Foo, function bar, code 7 and message bad give "Foo::bar -- ErrorCode 7", a newline,
  // then "bad".
  std::snprintf(codeLine, sizeof codeLine, " -- ErrorCode %d\n", code);
  return className + "::" + functionName + codeLine + message;
}

void nq_ReportError(const std::string& className, const std::string& functionName, int code,
                    const std::string& message) {
  // Skips building the record when reporting is off.
  if (reporter().mode_ == NQ_ERR_NONE) return;
  reporter().report(nq_ErrorRecord{className, functionName, code, message, true});
}

void nq_ReportError(const std::string& className, const std::string& functionName, int code) {
  nq_ReportError(className, functionName, code, std::string());
}

void nq_ReportError(const std::string& message) {
  if (reporter().mode_ == NQ_ERR_NONE) return;
  // The observer sees empty names and code -1 here.
  reporter().report(nq_ErrorRecord{std::string(), std::string(), -1, message, false});
}

void nq_PrintError(const char* format, ...) {
  if (reporter().mode_ == NQ_ERR_NONE) return;
  char text[1024];  // 1,023 characters and the terminator; longer output is cut
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  nq_ReportError(std::string(text));
}

// Queued records stay, and are written to the output of the mode in force when they are flushed.
void nq_SetErrorOutput(int mode) { reporter().mode_ = mode; }
int nq_GetErrorOutput() { return reporter().mode_; }
bool nq_SetErrorLogFile(const std::string& fileName) { return reporter().setLogFile(fileName); }
bool nq_FlushError() { return reporter().flush(); }

void nq_InstallErrorWindowOutputs(nq_ErrorWindowOutputs outputs) {
  reporter().outputs_ = std::move(outputs);
}
void nq_SetErrorAlertSink(nq_ErrorTextSink sink) { reporter().alertSink_ = std::move(sink); }
void nq_SetErrorBrowserSink(nq_ErrorTextSink sink) { reporter().browserSink_ = std::move(sink); }
void nq_SetErrorObserver(nq_ErrorObserver observer) { reporter().observer_ = std::move(observer); }
