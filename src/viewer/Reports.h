#pragma once

#include <string>

namespace nqview {

// Collects the toolkit's error reports while it lives, writing none of them, so that the
// viewer can put the first one into its own message. The reporter's mode comes back after.
class ReportCollector {
 public:
  ReportCollector();
  ~ReportCollector();
  ReportCollector(const ReportCollector&) = delete;
  ReportCollector& operator=(const ReportCollector&) = delete;

  // "class::function: message" of the first report, or the message alone; empty when none.
  const std::string& first() const { return first_; }

 private:
  int savedMode_;
  std::string first_;
};

}  // namespace nqview
