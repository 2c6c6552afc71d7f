#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <string>
#include <vector>

#include <nq/platform/MessageBox.h>

namespace {

const char* const kText =
    "この環境ではフルスクリーン化できませんでした。\n"
    "画面のプロパティを確認するか、ウィンドウモードでプレイしてください。";
const char* const kCaption = "フルスクリーン化失敗";

class MessageBoxTest : public ::testing::Test {
 protected:
  // The handler is global and captures a local variable of the test by reference, so it must not
  // stay set for a later test.
  void TearDown() override { nq_SetMessageBoxHandler(nullptr); }
};

TEST_F(MessageBoxTest, HandlerReceivesTheTextsAndAnswers) {
  std::vector<nq_MessageBoxRequest> requests;
  nq_SetMessageBoxHandler([&](const nq_MessageBoxRequest& request) {
    requests.push_back(request);
    return NQ_MB_RESULT_NO;
  });
  // The handler's answer is passed on as it is, even NO for a box that has just an OK button.
  // Leaving out the last argument means NQ_MB_OK.
  EXPECT_EQ(nq_MessageBox(kText, kCaption), NQ_MB_RESULT_NO);
  EXPECT_EQ(nq_MessageBox("b", "c", NQ_MB_YES_NO), NQ_MB_RESULT_NO);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].text, kText);
  EXPECT_EQ(requests[0].caption, kCaption);
  EXPECT_EQ(requests[0].buttons, NQ_MB_OK);
  EXPECT_EQ(requests[1].buttons, NQ_MB_YES_NO);
}

// What the FLTK box showed, and the button the test pressed in it.
struct Observed {
  // Set by the test before the box opens; the fields below are filled in by the timer callback.
  std::string pressLabel;
  std::string title;
  bool textShown = false;
  bool pressed = false;
  bool modal = false;
  int attempts = 0;
};

// Walks the widget tree recursively, because text and buttons may sit in nested groups. Results
// are added to what the caller passed in: buttons grows, and textShown is set but not cleared.
void collect(Fl_Group* group, const std::string& text, std::vector<Fl_Button*>& buttons,
             bool& textShown) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    if (child->label() && text == child->label()) textShown = true;
    if (Fl_Button* button = dynamic_cast<Fl_Button*>(child)) buttons.push_back(button);
    if (Fl_Group* inner = child->as_group()) collect(inner, text, buttons, textShown);
  }
}

// Runs inside the box's own event loop: inspects the modal window and presses a button.
void pressWhenShown(void* data) {
  Observed& observed = *static_cast<Observed*>(data);
  Fl_Window* box = Fl::modal();
  if (!box || !box->shown()) {
    // Tries again every 0.01 seconds, for about two seconds in all, since the timer may fire
    // before the box is on screen.
    if (++observed.attempts < 200) Fl::repeat_timeout(0.01, pressWhenShown, data);
    return;
  }
  observed.modal = true;
  observed.title = box->label() ? box->label() : "";
  std::vector<Fl_Button*> buttons;
  collect(box, kText, buttons, observed.textShown);
  for (Fl_Button* button : buttons) {
    // Hidden buttons are passed over, so a label that exists but cannot be seen does not count as
    // pressed.
    if (button->visible() && button->label() && observed.pressLabel == button->label()) {
      observed.pressed = true;
      // Runs the button's callback directly, without needing a pointer position or a real click.
      button->do_callback();
      return;
    }
  }
  box->hide();  // never leave the test hanging in the box
}

TEST_F(MessageBoxTest, FltkBoxShowsTheTextsAndReportsThePressedButton) {
  const struct {
    nq_MessageButtons buttons;
    const char* press;
    nq_MessageResult result;
  } cases[] = {{NQ_MB_OK, "OK", NQ_MB_RESULT_OK},
               {NQ_MB_OK_CANCEL, "OK", NQ_MB_RESULT_OK},
               {NQ_MB_OK_CANCEL, "Cancel", NQ_MB_RESULT_CANCEL},
               {NQ_MB_YES_NO, "Yes", NQ_MB_RESULT_YES},
               {NQ_MB_YES_NO, "No", NQ_MB_RESULT_NO}};
  fl_message_hotspot(1);
  for (const auto& c : cases) {
    Observed observed;
    observed.pressLabel = c.press;
    // Must be queued before the call below, which does not return until the box is closed.
    Fl::add_timeout(0.01, pressWhenShown, &observed);
    const nq_MessageResult result = nq_MessageBox(kText, kCaption, c.buttons);
    // Drops a timer that is still waiting; it would otherwise fire with the address of an Observed
    // that ends with this round.
    Fl::remove_timeout(pressWhenShown, &observed);
    EXPECT_TRUE(observed.modal) << c.press;
    EXPECT_EQ(observed.title, kCaption);
    EXPECT_TRUE(observed.textShown);
    EXPECT_TRUE(observed.pressed) << "no visible button labelled " << c.press;
    EXPECT_EQ(result, c.result) << c.press;
  }
  EXPECT_EQ(fl_message_hotspot(), 1) << "the hotspot setting is put back";
}

}  // namespace
