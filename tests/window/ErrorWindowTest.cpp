#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

#include <nq/base/Error.h>
#include <nq/window/ErrorBrowser.h>
#include <nq/window/TextListWindow.h>

namespace {

class ErrorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMode_ = nq_GetErrorOutput();
    nq_ErrorBrowser::release();
  }
  void TearDown() override {
    // Reports still queued are drained before the saved mode returns, so they cannot turn up in a
    // later test.
    nq_SetErrorOutput(99);
    while (nq_FlushError()) {
    }
    nq_SetErrorOutput(savedMode_);
    nq_ErrorBrowser::release();
  }
  int savedMode_ = 0;
};

TEST_F(ErrorWindowTest, ImmediateModeAddsClassLineAndMessageLine) {
  nq_SetErrorOutput(NQ_ERR_BROWSER);
  EXPECT_EQ(nq_ErrorBrowser::window(), nullptr) << "window must be created on first use only";
  nq_ReportError("nq_MatrixAdmin", "setScale", 1, "Zero Scale Error.");
  Fl::check();
  nq_TextListWindow* window = nq_ErrorBrowser::window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isShown());
  ASSERT_EQ(window->lineCount(), 2);
  EXPECT_EQ(window->line(1), "nq_MatrixAdmin::setScale -- ErrorCode 1\t\t\t ");
  EXPECT_EQ(window->line(2), "Zero Scale Error.\t\t\t ");
}

TEST_F(ErrorWindowTest, QueuedModeWaitsForFlushAndKeepsInnerEmptyLines) {
  nq_SetErrorOutput(NQ_ERR_BROWSER_QUEUE);
  // The one-argument form adds no class line, so the message alone gives the three lines: "a", an
  // empty one and "b".
  nq_ReportError("a\n\nb\n");
  EXPECT_EQ(nq_ErrorBrowser::window(), nullptr);
  EXPECT_TRUE(nq_FlushError());
  Fl::check();
  nq_TextListWindow* window = nq_ErrorBrowser::window();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->lineCount(), 3) << "the empty piece after the final line end is not added";
  EXPECT_EQ(window->line(1), "a\t\t\t ");
  EXPECT_EQ(window->line(2), "\t\t\t ");
  EXPECT_EQ(window->line(3), "b\t\t\t ");
}

TEST_F(ErrorWindowTest, WindowIsTitledAndSizedAndAppends) {
  nq_SetErrorOutput(NQ_ERR_BROWSER);
  nq_ReportError("one");
  nq_ReportError("two");
  Fl::check();
  nq_TextListWindow* window = nq_ErrorBrowser::window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->lineCount(), 2);
  EXPECT_EQ(window->line(2), "two\t\t\t ");
  // The test shows no window of its own, so the first one in FLTK's list should be the error
  // window.
  Fl_Window* top = Fl::first_window();
  ASSERT_NE(top, nullptr);
  EXPECT_STREQ(top->label(), "NQ Error Window");
  EXPECT_EQ(top->w(), 320);
  EXPECT_EQ(top->h(), 520);
}

// A report can arrive while a program is still adding widgets to its own window; opening the
// error window then must not close that window's group.
TEST_F(ErrorWindowTest, FirstUseKeepsTheCallersOpenGroup) {
  nq_SetErrorOutput(NQ_ERR_BROWSER);
  Fl_Window outer(100, 100, "outer");  // begins itself: new widgets go into it
  ASSERT_EQ(Fl_Group::current(), &outer);
  nq_ReportError("while building");
  EXPECT_NE(nq_ErrorBrowser::window(), nullptr);
  EXPECT_EQ(Fl_Group::current(), &outer);
  Fl_Box* box = new Fl_Box(0, 0, 10, 10);
  EXPECT_EQ(box->parent(), &outer);
  outer.end();
  // As a child the box is deleted by outer; without a parent nobody else would free it.
  if (box->parent() == nullptr) delete box;
}

}  // namespace
