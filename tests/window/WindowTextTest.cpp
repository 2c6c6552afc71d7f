#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nq/window/TextListWindow.h>
#include <nq/window/TextOutput.h>
#include <nq/window/Window.h>

namespace {

// A file that cannot be opened also reads as an empty string, so an empty result does not prove
// that the file exists.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shown top-level window with this title, null if there is none.
Fl_Window* shownWindowTitled(const std::string& title) {
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
    // The null check must come first, because comparing a std::string with a null pointer is
    // undefined.
    if (w->label() != nullptr && title == w->label()) return w;
  }
  return nullptr;
}

class WindowTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMode_ = nq_Window::getTextMode();
    // Tests here count on starting without a text window or an open file, whatever ran before.
    nq_TextOutput::release();
    path_ = ::testing::TempDir() + "nq_window_text_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    std::remove(path_.c_str());
  }
  void TearDown() override {
    nq_TextOutput::release();
    nq_Window::setTextMode(savedMode_);
    std::remove(path_.c_str());
  }

  std::string path_;
  int savedMode_ = 0;
};

TEST_F(WindowTextTest, DefaultModeIsTheBrowser) {
  // SetUp reads the mode before the test body runs and TearDown restores it, so the order of this
  // fixture's tests does not matter.
  EXPECT_EQ(savedMode_, NQ_TEXT_BROWSER);
}

TEST_F(WindowTextTest, StandardStreamsGetTheTextAndALineEnd) {
  nq_Window::setTextMode(NQ_TEXT_COUT);
  EXPECT_EQ(nq_Window::getTextMode(), NQ_TEXT_COUT);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  nq_Window::putText("to out");
  nq_Window::setTextMode(NQ_TEXT_CERR);
  // The line end inside the text is kept and one more is added after it, so this call gives two
  // lines.
  nq_Window::putText("to err\nsecond");
  nq_Window::printText("%d:%s", 42, "x");
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "to out\n");
  EXPECT_EQ(err, "to err\nsecond\n42:x\n");
  EXPECT_EQ(nq_Window::getTextWindow(), nullptr);
}

TEST_F(WindowTextTest, FileModeAppendsLinesAndDropsTextWithoutFile) {
  nq_Window::setTextMode(NQ_TEXT_FILE);
  nq_Window::putText("dropped: no file yet");
  {
    // The end of the block closes the stream, so this line is in the file before it is opened
    // again for appending.
    std::ofstream existing(path_);
    existing << "kept\n";
  }
  ASSERT_TRUE(nq_Window::setTextFile(path_));
  nq_Window::putText("one");
  nq_Window::printText("two %03d", 7);
  // The file is still open for output, so the text must be flushed by now for this read to see it.
  // The text written before a file was set is discarded, not kept for later.
  EXPECT_EQ(readFile(path_), "kept\none\ntwo 007\n");

  // Opening again closes the previous file and appends.
  ASSERT_TRUE(nq_Window::setTextFile(path_));
  nq_Window::putText("three");
  EXPECT_EQ(readFile(path_), "kept\none\ntwo 007\nthree\n");

  // A file that cannot be opened: false, and the previous one is closed.
  EXPECT_FALSE(nq_Window::setTextFile(::testing::TempDir() + "no/such/dir/file.txt"));
  nq_Window::putText("lost");
  EXPECT_EQ(readFile(path_), "kept\none\ntwo 007\nthree\n");
  EXPECT_EQ(nq_Window::getTextWindow(), nullptr);
}

TEST_F(WindowTextTest, OtherModesWriteNothing) {
  // With a file open, its empty content at the end shows that these modes ignore it.
  ASSERT_TRUE(nq_Window::setTextFile(path_));
  for (int mode : {0, 5, -1}) {
    nq_Window::setTextMode(mode);
    EXPECT_EQ(nq_Window::getTextMode(), mode);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    nq_Window::putText("nowhere");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
  EXPECT_EQ(readFile(path_), "");
  EXPECT_EQ(nq_Window::getTextWindow(), nullptr);
}

TEST_F(WindowTextTest, BrowserModeCreatesTheWindowAndAddsLines) {
  nq_Window::setTextMode(NQ_TEXT_BROWSER);
  nq_Window::clearTextWindow();  // no window: nothing to clear, none created
  EXPECT_EQ(nq_Window::getTextWindow(), nullptr);

  nq_Window::putText("a\nb\n");
  nq_TextListWindow* window = nq_Window::getTextWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isShown());
  // The last line end closes "b" and adds no third line. Lines count from 1 and carry three tabs
  // and a space after the text.
  ASSERT_EQ(window->lineCount(), 2);
  EXPECT_EQ(window->line(1), "a\t\t\t ");
  EXPECT_EQ(window->line(2), "b\t\t\t ");

  Fl_Window* shown = shownWindowTitled("NQ PutStr Window");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->w(), 320);
  EXPECT_EQ(shown->h(), 520);

  nq_Window::printText("%s|%d", "c", 3);
  nq_Window::putText("\nd");  // an empty piece before a line end is a line
  // Two earlier lines, one from "c|3" and two from "\nd" make five. Each call ends its own line,
  // so the leading line end gives an empty line instead of finishing "c|3".
  ASSERT_EQ(window->lineCount(), 5);
  EXPECT_EQ(window->line(3), "c|3\t\t\t ");
  EXPECT_EQ(window->line(4), "\t\t\t ");
  EXPECT_EQ(window->line(5), "d\t\t\t ");

  nq_Window::clearTextWindow();
  EXPECT_EQ(window->lineCount(), 0);
  // Clearing empties the window but keeps the same object.
  EXPECT_EQ(nq_Window::getTextWindow(), window);
}

TEST_F(WindowTextTest, PrintTextCutsAt65535Characters) {
  ASSERT_TRUE(nq_Window::setTextFile(path_));
  nq_Window::setTextMode(NQ_TEXT_FILE);
  const std::string longText(70000, 'x');
  nq_Window::printText("%s", longText.c_str());
  const std::string written = readFile(path_);
  // The limit applies before the line end is added: 65535 of the 70000 characters remain, plus one
  // makes 65536.
  ASSERT_EQ(written.size(), 65536u);
  EXPECT_EQ(written, std::string(65535, 'x') + "\n");
  // Exactly the buffer's size fits whole.
  std::remove(path_.c_str());
  // Opening again is needed because the earlier output still belongs to the removed file; the path
  // now gets a new, empty one.
  ASSERT_TRUE(nq_Window::setTextFile(path_));
  nq_Window::printText("%s", std::string(65535, 'y').c_str());
  EXPECT_EQ(readFile(path_), std::string(65535, 'y') + "\n");
}

TEST_F(WindowTextTest, LastWindowDestroyedDeletesTheTextWindowAndClosesTheFile) {
  // The release under test happens when the last window goes, so a leftover window would prevent
  // it.
  ASSERT_EQ(nq_Window::getWindowCount(), 0) << "another test left a window alive";
  nq_Window::setTextMode(NQ_TEXT_BROWSER);
  auto first = std::make_unique<nq_Window>(0, 0, 20, 20, "first");
  auto second = std::make_unique<nq_Window>(0, 0, 20, 20, "second");
  nq_Window::putText("hello");
  ASSERT_NE(nq_Window::getTextWindow(), nullptr);
  // The mode stays on the browser, so the file is open but empty while the text window exists, and
  // both are held when the windows go.
  ASSERT_TRUE(nq_Window::setTextFile(path_));

  first.reset();
  EXPECT_NE(nq_Window::getTextWindow(), nullptr) << "one window is still alive";
  second.reset();
  EXPECT_EQ(nq_Window::getTextWindow(), nullptr);
  Fl::check();
  EXPECT_EQ(shownWindowTitled("NQ PutStr Window"), nullptr);

  nq_Window::setTextMode(NQ_TEXT_FILE);
  // Had the file stayed open, this text would show up in it.
  nq_Window::putText("after the file was closed");
  EXPECT_EQ(readFile(path_), "");

  // The next browser output makes a fresh window.
  nq_Window::setTextMode(NQ_TEXT_BROWSER);
  nq_Window::putText("again");
  nq_TextListWindow* again = nq_Window::getTextWindow();
  ASSERT_NE(again, nullptr);
  // A single line shows that "hello" went with the old window.
  ASSERT_EQ(again->lineCount(), 1);
  EXPECT_EQ(again->line(1), "again\t\t\t ");
}

}  // namespace

namespace {

// Text can be written while a program is still adding widgets to its own window: the text
// window must then be a window of its own and leave the program's group open.
TEST_F(WindowTextTest, FirstTextKeepsTheCallersOpenGroup) {
  nq_Window::setTextMode(NQ_TEXT_BROWSER);
  Fl_Window outer(100, 100, "outer");  // begins itself: new widgets go into it
  ASSERT_EQ(Fl_Group::current(), &outer);
  nq_Window::putText("while building");
  nq_TextListWindow* window = nq_Window::getTextWindow();
  ASSERT_NE(window, nullptr);
  // Constructing an FLTK window makes it the current group, so the caller's group has to be put
  // back or its next widgets would land in the wrong window.
  EXPECT_EQ(Fl_Group::current(), &outer);
  EXPECT_EQ(outer.children(), 0) << "the text window became a subwindow of the caller's";
  Fl_Window* shown = shownWindowTitled("NQ PutStr Window");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->parent(), nullptr);
  outer.end();
  // A group deletes its children: had the text window become one, outer's destructor would delete
  // it before TearDown released it.
  nq_TextOutput::release();  // before outer goes, whatever it holds
}

}  // namespace
