#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nq/base/Error.h>
#include <nq/base/ErrorRecord.h>
#include "support/ErrorCapture.h"

namespace {

// Puts the reporter into a mode for one test, then drops what is left and restores the mode.
class ReporterTest : public ::testing::Test {
 protected:
  void SetUp() override { savedMode_ = nq_GetErrorOutput(); }
  void TearDown() override {
    // 99 is not a known mode, and flushing under such a mode discards records without writing
    // them. Draining has to come before the saved mode returns, or leftovers could surface in a
    // later test.
    nq_SetErrorOutput(99);
    while (nq_FlushError()) {
    }
    // Sinks set by the tests capture local vectors by reference, and those are gone once the test
    // body has returned.
    nq_SetErrorAlertSink(nullptr);
    nq_SetErrorBrowserSink(nullptr);
    nq_SetErrorOutput(savedMode_);
  }
  int savedMode_ = 0;
};

// GoogleTest allows one capture per stream at a time, so calls for the same stream must not be
// nested. A stderr capture inside a stdout one works.
std::string captureStderr(const std::function<void()>& action) {
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}

std::string captureStdout(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

// The stream and file modes add the last newline; the alert modes pass the same text without it.
const char* const kScaleLine = "nq_MatrixAdmin::setScale -- ErrorCode 1\nZero Scale Error.\n";

TEST_F(ReporterTest, InitialModeDropsEverythingAndQueuesNothing) {
  EXPECT_EQ(nq_GetErrorOutput(), NQ_ERR_NONE);
  std::string err = captureStderr([] {
    nq_ReportError("nq_MatrixAdmin", "setScale", 1, "Zero Scale Error.");
    nq_PrintError("%d", 5);
  });
  EXPECT_EQ(err, "");
  EXPECT_FALSE(nq_FlushError());
  // Under a queued mode, a record kept from before would be found by the next flush.
  nq_SetErrorOutput(NQ_ERR_STDERR_QUEUE);
  EXPECT_FALSE(nq_FlushError()) << "a report made under NQ_ERR_NONE was queued";
}

TEST_F(ReporterTest, ImmediateStreamModesWriteTheFullText) {
  nq_SetErrorOutput(NQ_ERR_STDERR);
  EXPECT_EQ(captureStderr([] { nq_ReportError("nq_MatrixAdmin", "setScale", 1, "Zero Scale Error."); }),
            kScaleLine);
  nq_SetErrorOutput(NQ_ERR_STDOUT);
  EXPECT_EQ(captureStdout([] { nq_ReportError("nq_MatrixAdmin", "setScale", 1, "Zero Scale Error."); }),
            kScaleLine);
  EXPECT_FALSE(nq_FlushError()) << "immediate modes leave nothing queued";
}

TEST_F(ReporterTest, ReportFormsBuildTheirTexts) {
  nq_SetErrorOutput(NQ_ERR_STDOUT);
  // With no message given, its line stays empty, hence two newlines in a row.
  EXPECT_EQ(captureStdout([] { nq_ReportError("cls", "fn", 7); }), "cls::fn -- ErrorCode 7\n\n");
  EXPECT_EQ(captureStdout([] { nq_ReportError("just a message"); }), "just a message\n");
  EXPECT_EQ(captureStdout([] { nq_ReportError("cls", "fn", -3, "neg"); }),
            "cls::fn -- ErrorCode -3\nneg\n");
  // The format pads 1.50 to five characters, which together with the space after the equals sign
  // makes two spaces.
  EXPECT_EQ(captureStdout([] { nq_PrintError("%s = %5.2f", "v", 1.5); }), "v =  1.50\n");
}

TEST_F(ReporterTest, QueuedModeWritesOnFlushOldestFirst) {
  nq_SetErrorOutput(NQ_ERR_STDERR_QUEUE);
  std::string err = captureStderr([] {
    nq_ReportError("nq_MatrixAdmin", "setScale", 1, "Zero Scale Error.");
    nq_ReportError("second");
  });
  EXPECT_EQ(err, "");
  // Each flush writes one record and returns true; false means that the queue was empty.
  EXPECT_EQ(captureStderr([] { EXPECT_TRUE(nq_FlushError()); }), kScaleLine);
  EXPECT_EQ(captureStderr([] { EXPECT_TRUE(nq_FlushError()); }), "second\n");
  EXPECT_FALSE(nq_FlushError());
}

TEST_F(ReporterTest, SwitchingFromQueuedToImmediateWritesTheOldestRecord) {
  std::vector<std::string> alerts;
  nq_SetErrorAlertSink([&](const std::string& text) { alerts.push_back(text); });
  nq_SetErrorOutput(NQ_ERR_ALERT_QUEUE);
  nq_ReportError("first");
  nq_ReportError("second");
  EXPECT_TRUE(alerts.empty());
  nq_SetErrorOutput(NQ_ERR_STDOUT);
  // The new report joins the queue behind the two waiting ones, and the immediate mode then writes
  // one record, the oldest, so reporting third prints first. Output follows the mode at the time
  // of writing, which is why the alert sink gets nothing although two reports were made under its
  // mode.
  EXPECT_EQ(captureStdout([] { nq_ReportError("third"); }), "first\n");
  EXPECT_EQ(captureStdout([] { nq_FlushError(); }), "second\n");
  EXPECT_EQ(captureStdout([] { nq_FlushError(); }), "third\n");
  EXPECT_TRUE(alerts.empty());
}

TEST_F(ReporterTest, AlertModesShowTheTextUnchanged) {
  std::vector<std::string> alerts;
  nq_SetErrorAlertSink([&](const std::string& text) { alerts.push_back(text); });
  nq_SetErrorOutput(NQ_ERR_ALERT);
  nq_ReportError("nq_MatrixAdmin", "setScale", 1, "Zero Scale Error.");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "nq_MatrixAdmin::setScale -- ErrorCode 1\nZero Scale Error.");
  nq_SetErrorOutput(NQ_ERR_ALERT_QUEUE);
  // A lone percent sign shows that the message is passed on as plain text and not used as a
  // format.
  nq_ReportError("100%");
  EXPECT_EQ(alerts.size(), 1u);
  EXPECT_TRUE(nq_FlushError());
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[1], "100%");
}

TEST_F(ReporterTest, UnknownModeQueuesAndFlushDropsWithoutOutput) {
  nq_SetErrorOutput(42);
  std::string out = captureStdout([] {
    std::string err = captureStderr([] {
      nq_ReportError("a");
      nq_ReportError("b");
      // The queue still counts under an unknown mode: two flushes return true for the two records
      // and the third returns false.
      EXPECT_TRUE(nq_FlushError());
      EXPECT_TRUE(nq_FlushError());
      EXPECT_FALSE(nq_FlushError());
    });
    EXPECT_EQ(err, "");
  });
  EXPECT_EQ(out, "");
}

TEST_F(ReporterTest, PrintErrorCutsAt1023Characters) {
  nq_SetErrorOutput(NQ_ERR_STDOUT);
  std::string longText(2000, 'x');
  // The markers sit on either side of the cut: index 1022 is the 1023rd and last character kept,
  // and index 1023 is the first one lost. With the newline the output has 1024 characters.
  longText[1022] = 'A';
  longText[1023] = 'B';
  std::string out = captureStdout([&] { nq_PrintError("%s", longText.c_str()); });
  ASSERT_EQ(out.size(), 1024u);
  EXPECT_EQ(out.substr(1021), "xA\n");
}

TEST_F(ReporterTest, LogFileAppendsAndUnopenableFileDropsReports) {
  std::string path = ::testing::TempDir() + "nq_error_log.txt";
  std::remove(path.c_str());
  {
    // The block closes this stream, and so writes its text out, before the reporter opens the same
    // path. The line must survive because the log is appended to.
    std::ofstream prior(path);
    prior << "earlier\n";
  }
  ASSERT_TRUE(nq_SetErrorLogFile(path));
  nq_SetErrorOutput(NQ_ERR_FILE);
  nq_ReportError("nq_MatrixAdmin", "setScale", 1, "Zero Scale Error.");
  nq_ReportError("plain");
  EXPECT_FALSE(nq_FlushError());

  // A failed switch also gives up the earlier log, since the next report does not turn up in that
  // file either.
  EXPECT_FALSE(nq_SetErrorLogFile("/nonexistent-dir/x/log.txt"));
  nq_ReportError("dropped");  // no log open: dropped silently
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), std::string("earlier\n") + kScaleLine + "plain\n");
  std::remove(path.c_str());
}

TEST_F(ReporterTest, CaptureRecordsFieldsAndRestoresMode) {
  nq_SetErrorOutput(NQ_ERR_STDERR_QUEUE);
  {
    // The inner scope ends the capture before the mode is checked, because its destructor is what
    // puts the mode back.
    ErrorCapture capture;
    nq_ReportError("nq_OrthMatrix", "getRow", 1, "ID Error");
    EXPECT_TRUE(capture.hasOnly("nq_OrthMatrix", "getRow", 1, "ID Error"));
    nq_PrintError("v=%d", 3);
    ASSERT_EQ(capture.count(), 2u);
    EXPECT_FALSE(capture.last().full);
    EXPECT_EQ(capture.last().message, "v=3");
  }
  EXPECT_EQ(nq_GetErrorOutput(), NQ_ERR_STDERR_QUEUE);
  EXPECT_FALSE(nq_FlushError()) << "the capture must not leave records queued";
}

}  // namespace
