#include <gtest/gtest.h>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

#include <nq/window/Window.h>
#include <nq/window/WindowInput.h>
#include "support/EventWait.h"

namespace {

// A drawing window at (10, 20), 64 x 48, inside a top-level window at (40, 30) on the screen,
// with scripted input. Nothing is shown: the queries read only the input source.
class WindowInputTest : public ::testing::Test {
 protected:
  static constexpr int kTopX = 40;
  static constexpr int kTopY = 30;
  static constexpr int kX = 10;
  static constexpr int kY = 20;
  static constexpr int kW = 64;
  static constexpr int kH = 48;

  WindowInputTest()
      : scoped(input), top(std::make_unique<Fl_Window>(kTopX, kTopY, 200, 150, "top")) {
    // A new FLTK window opens itself as the current group, so the drawing window becomes a child
    // of top and is deleted with it. Closing the group afterwards keeps later widgets out.
    window = new nq_Window(kX, kY, kW, kH, "NQ Window");
    top->end();
  }

  // Puts the pointer at window coordinates (x, y) of the drawing window.
  void pointerAt(int x, int y) { input.setPointerPosition(kTopX + kX + x, kTopY + kY + y); }
  // With the offsets added this is screen position (55, 55); the outside one is (45, 55), five
  // pixels left of the window's edge.
  void pointerInside() { pointerAt(5, 5); }
  void pointerOutside() { pointerAt(-5, 5); }

  // The order of these members matters: scoped refers to input, so it must be built after it and
  // destroyed before it.
  nq_ScriptedWindowInput input;
  nq_ScopedWindowInput scoped;
  std::unique_ptr<Fl_Window> top;
  nq_Window* window = nullptr;  // owned by top
};

TEST_F(WindowInputTest, InsideTestUsesTopLevelOffsetAndHalfOpenBounds) {
  struct Case {
    int x, y;
    bool inside;
  };
  // Left and top edges belong to the window, right and bottom edges do not: (63, 47) is the last
  // point inside, while x = 64 or y = 48 is out.
  const Case cases[] = {
      {0, 0, true},        {kW - 1, kH - 1, true}, {kW, 0, false}, {0, kH, false},
      {-1, 0, false},      {0, -1, false},         {kW / 2, kH / 2, true},
      {kW - 1, kH, false}, {kW, kH - 1, false},
  };
  for (const Case& c : cases) {
    pointerAt(c.x, c.y);
    EXPECT_EQ(window->isMouseInside(), c.inside) << c.x << "," << c.y;
  }
  // The stored placement is what counts.
  window->setPlacement(0, 0, 10, 10);
  // This is screen position (40, 30), which the old placement at (10, 20) would have called
  // outside.
  pointerAt(-kX, -kY);  // top-level (0, 0)
  EXPECT_TRUE(window->isMouseInside());
}

// FLTK moves and sizes a drawing window itself (the parent's layout, full-screen centring):
// the queries follow the window, not the placement it had before.
TEST_F(WindowInputTest, QueriesFollowAResizeFromFltk) {
  window->resize(30, 40, 20, 10);
  pointerAt(-kX + 30, -kY + 40);  // the window's new top left corner
  EXPECT_TRUE(window->isMouseInside());
  pointerAt(-kX + 30 + 20, -kY + 40);
  EXPECT_FALSE(window->isMouseInside());
  input.setEventPosition(30 + 7, 40 + 9);
  pointerAt(-kX + 35, -kY + 45);
  int x = 0;
  int y = 0;
  window->mousePosition(x, y, true);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
}

TEST_F(WindowInputTest, InsideTestFollowsNestedGroupsToTheTopLevel) {
  auto outer = std::make_unique<Fl_Window>(100, 200, 300, 300, "outer");
  Fl_Group* group = new Fl_Group(20, 20, 200, 200);
  // In FLTK only windows start a new coordinate system, plain groups do not. The nested window's
  // (30, 40) is therefore relative to outer, and the group's own (20, 20) must not be added on the
  // way up.
  nq_Window* nested = new nq_Window(30, 40, 20, 20, "nested");
  group->end();
  outer->end();
  input.setPointerPosition(100 + 30, 200 + 40);
  EXPECT_TRUE(nested->isMouseInside());
  input.setPointerPosition(100 + 30 + 20, 200 + 40);
  EXPECT_FALSE(nested->isMouseInside());
}

TEST_F(WindowInputTest, KeyDownReadsTheKeyStateAndHonoursInsideOnly) {
  input.setKey('a');
  pointerInside();
  EXPECT_TRUE(window->keyDown('a'));
  EXPECT_TRUE(window->keyDown('a', true));
  EXPECT_FALSE(window->keyDown('b'));
  // The key is still down, so only the inside-only form may change its answer.
  pointerOutside();
  EXPECT_TRUE(window->keyDown('a'));
  EXPECT_FALSE(window->keyDown('a', true));
  // Characters above 127 are key codes 128 to 255, not negative numbers.
  input.setKey(0xE9);
  EXPECT_TRUE(window->keyDown(static_cast<char>(0xE9)));
}

TEST_F(WindowInputTest, SpecialKeysMapToTheirFltkCodes) {
  // The order follows the values of nq_SpecialKey. Only the first 20 entries are used from here;
  // the next loop fills the function keys, index 20 giving FL_F + 1 and index 31 giving FL_F + 12.
  const int codes[32] = {FL_Shift_R, FL_Shift_L, FL_Control_R, FL_Control_L, FL_Alt_R,
                         FL_Alt_L,   FL_Enter,   FL_BackSpace, FL_Delete,    FL_Caps_Lock,
                         FL_Tab,     FL_Page_Up, FL_Page_Down, FL_Home,      FL_End,
                         FL_Insert,  FL_Left,    FL_Right,     FL_Up,        FL_Down};
  int all[32];
  for (int i = 0; i < 32; ++i) all[i] = i < 20 ? codes[i] : FL_F + (i - 19);
  for (int i = 0; i < 32; ++i) {
    input.releaseKeys();
    input.setKey(all[i]);
    // Each key is queried under all 32 indices, so a duplicate mapping fails as surely as a wrong
    // one.
    for (int j = 0; j < 32; ++j) {
      EXPECT_EQ(window->specialKeyDown(static_cast<nq_SpecialKey>(j)), i == j)
          << "key " << all[i] << " queried as index " << j;
    }
  }
  EXPECT_EQ(NQ_F12, 31);
  input.setKey(FL_F + 12);
  pointerOutside();
  EXPECT_TRUE(window->specialKeyDown(NQ_F12));
  EXPECT_FALSE(window->specialKeyDown(NQ_F12, true));
}

TEST_F(WindowInputTest, OutOfRangeKeysAndButtonsAnswerFalse) {
  // Every key and button down, pointer inside: only the range decides.
  for (int code : {FL_Shift_R, FL_F + 12, FL_F + 13, 0}) input.setKey(code);
  input.setEventState(FL_BUTTONS);
  pointerInside();
  // Valid indices end at 31 (NQ_F12), so 32 and -1 lie just outside on either side and must be
  // refused before they are used for a lookup.
  EXPECT_FALSE(window->specialKeyDown(static_cast<nq_SpecialKey>(32)));
  EXPECT_FALSE(window->specialKeyDown(static_cast<nq_SpecialKey>(-1)));
  EXPECT_FALSE(window->mouseButtonDown(static_cast<nq_MouseButton>(3)));
  EXPECT_FALSE(window->mouseButtonDown(static_cast<nq_MouseButton>(-1)));
  // A valid button still answers true, so the refusals above do not come from missing button
  // state.
  EXPECT_TRUE(window->mouseButtonDown(NQ_MOUSE3));
}

TEST_F(WindowInputTest, MouseButtonsAreTheirEventStateBits) {
  struct Case {
    int state;
    bool b1, b2, b3;
  };
  // Modifier keys share the event state with the buttons, so some cases mix them: each query must
  // test its own bit and not whether the state is nonzero.
  const Case cases[] = {{0, false, false, false},
                        {FL_BUTTON1, true, false, false},
                        {FL_BUTTON2, false, true, false},
                        {FL_BUTTON3, false, false, true},
                        {FL_BUTTON1 | FL_BUTTON3 | FL_SHIFT, true, false, true},
                        {FL_SHIFT | FL_CTRL, false, false, false}};
  pointerInside();
  for (const Case& c : cases) {
    input.setEventState(c.state);
    EXPECT_EQ(window->mouseButtonDown(NQ_MOUSE1), c.b1) << c.state;
    EXPECT_EQ(window->mouseButtonDown(NQ_MOUSE2), c.b2) << c.state;
    EXPECT_EQ(window->mouseButtonDown(NQ_MOUSE3, true), c.b3) << c.state;
  }
  input.setEventState(FL_BUTTON1);
  pointerOutside();
  EXPECT_TRUE(window->mouseButtonDown(NQ_MOUSE1));
  EXPECT_FALSE(window->mouseButtonDown(NQ_MOUSE1, true));
}

TEST_F(WindowInputTest, MousePositionIsRelativeToTheWindow) {
  // The event is sent as (17, 29); taking off the window's (10, 20) leaves (7, 9).
  input.setEventPosition(kX + 7, kY + 9);
  pointerInside();
  int x = 0;
  int y = 0;
  window->mousePosition(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
  window->mousePosition(x, y, true);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
  pointerOutside();
  // Inside-only is decided by the pointer, not the event: the event position still lies inside,
  // yet the answer is (-1, -1).
  window->mousePosition(x, y, true);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  // Without inside-only the event position is reported even outside, possibly negative.
  input.setEventPosition(2, 3);
  // Gives (-8, -17), so without inside-only a negative result is a real position and not a sign of
  // failure.
  window->mousePosition(x, y);
  EXPECT_EQ(x, 2 - kX);
  EXPECT_EQ(y, 3 - kY);
}

TEST_F(WindowInputTest, TakeWheelReturnsTheAmountOnceAndResets) {
  input.setWheel(3);
  EXPECT_EQ(window->takeWheel(), 3);
  EXPECT_EQ(window->takeWheel(), 0);
  input.setWheel(-2);
  EXPECT_EQ(window->takeWheel(), -2);
  // The amount is cleared in the input source itself, not just in the window.
  EXPECT_EQ(input.wheel(), 0);
}

TEST_F(WindowInputTest, LastKeyLatchesOnlyWithFocus) {
  EXPECT_EQ(window->lastKey(), 0);
  input.setEventKey('q');
  EXPECT_EQ(window->lastKey(), 0) << "no focus: nothing latched";
  input.setFocus(true);
  // The key is picked up when lastKey is called, so the event set earlier counts as soon as there
  // is focus.
  EXPECT_EQ(window->lastKey(), 'q');
  input.setFocus(false);
  input.setEventKey('r');
  EXPECT_EQ(window->lastKey(), 'q') << "the latched key stays";
  input.setFocus(true);
  input.setEventKey(FL_Left);  // 0xff51: the low byte is kept
  // The low byte 0x51 is also the code of 'Q', so a caller cannot tell such a key from a character
  // by this value.
  EXPECT_EQ(static_cast<unsigned char>(window->lastKey()), 0x51);
}

TEST_F(WindowInputTest, WaitClickReturnsThePositionOfTheLeftClick) {
  // Not drawn yet: nothing is read even while the pointer moves inside.
  pointerInside();
  // The third check presses the left button and ends the wait. Although the event position is
  // valid, the result stays at -1 because an undrawn window reads nothing.
  int round = 0;
  input.onCheck([&] {
    if (++round == 3) input.setEventState(FL_BUTTON1);
  });
  input.setEventPosition(kX + 4, kY + 6);
  int x = 0;
  int y = 0;
  window->waitClick(x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  EXPECT_EQ(input.checkCount(), 3);
}

// Each look at a button shows one press or release further: a quick click between two looks is
// down once and up at the next look; a held button stays down.
TEST_F(WindowInputTest, AQuickClickBetweenTwoLooksIsDownOnceThenUp) {
  pointerInside();
  EXPECT_FALSE(window->mouseButtonDown(NQ_MOUSE1));
  input.clickButton(FL_BUTTON1);
  input.clickButton(FL_BUTTON1);
  std::vector<bool> looks;
  for (int i = 0; i < 5; ++i) looks.push_back(window->mouseButtonDown(NQ_MOUSE1));
  EXPECT_EQ(looks, (std::vector<bool>{true, false, true, false, false})) << "two clicks";
  EXPECT_FALSE(window->mouseButtonDown(NQ_MOUSE3)) << "the other buttons saw nothing";

  input.setEventState(FL_BUTTON3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(window->mouseButtonDown(NQ_MOUSE3)) << "held";
  input.setEventState(0);
  EXPECT_FALSE(window->mouseButtonDown(NQ_MOUSE3));

  // A click while the pointer is outside is seen (as nothing) by a look from outside.
  input.clickButton(FL_BUTTON2);
  pointerOutside();
  EXPECT_FALSE(window->mouseButtonDown(NQ_MOUSE2, true));
  pointerInside();
  EXPECT_FALSE(window->mouseButtonDown(NQ_MOUSE2, true));
}

TEST_F(WindowInputTest, WaitClickNeedsAPressMadeDuringTheCall) {
  pointerInside();
  input.setEventState(FL_BUTTON1);  // still held from an earlier click
  int round = 0;
  input.onCheck([&] {
    ++round;
    if (round == 2) input.setEventState(0);
    if (round == 4) input.clickButton(FL_BUTTON1);  // a click within one event pass
  });
  int x = 0;
  int y = 0;
  window->waitClick(x, y);
  EXPECT_EQ(round, 4);
}

// A window that has been drawn, for waitClick; drawing itself is not needed.
class DrawnWindowInputTest : public WindowInputTest {
 protected:
  DrawnWindowInputTest() {
    // The drawn flag is set by draw(); a real frame sets it.
    top->show();
    waitForDrawing(window, [&] { return window->isDrawn(); });
  }
};

TEST_F(DrawnWindowInputTest, WaitClickStopsOnLeftClickInside) {
  ASSERT_TRUE(window->isDrawn());
  pointerInside();
  int round = 0;
  // The position moves with each check, so the result tells which one was used: at the fourth it
  // is (4, 8), read after the button went down.
  input.onCheck([&] {
    ++round;
    input.setEventPosition(kX + round, kY + 2 * round);
    if (round == 4) input.setEventState(FL_BUTTON1);
  });
  int x = 0;
  int y = 0;
  window->waitClick(x, y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 8);
}

TEST_F(DrawnWindowInputTest, WaitClickIgnoresLeftClickOutsideAndStopsOnOtherButtons) {
  ASSERT_TRUE(window->isDrawn());
  for (int button : {FL_BUTTON2, FL_BUTTON3}) {
    int round = 0;
    input.setEventState(0);
    // The callback is set anew for each button because it refers to this pass's own round counter.
    input.onCheck([&] {
      ++round;
      if (round == 1) {  // left click outside: keeps waiting, reads (-1, -1)
        pointerOutside();
        input.setEventState(FL_BUTTON1);
      } else if (round == 2) {
        pointerInside();
        input.setEventState(0);
        input.setEventPosition(kX + 11, kY + 12);
      } else {
        // The third check ends the wait with a middle or right button, which also shows that the
        // left press outside in the first did not end it.
        input.setEventState(button);
      }
    });
    int x = 0;
    int y = 0;
    window->waitClick(x, y);
    EXPECT_EQ(round, 3);
    EXPECT_EQ(x, 11) << "the last position read";
    EXPECT_EQ(y, 12);
  }
}

TEST_F(DrawnWindowInputTest, WaitClickStopsWhenNoWindowIsLeft) {
  ASSERT_TRUE(window->isDrawn());
  pointerInside();
  // A position that would read as (1, 1) is set up, so that -1 can only mean that nothing was
  // read.
  input.setEventPosition(kX + 1, kY + 1);
  input.setWindowsShown(false);
  int x = 0;
  int y = 0;
  window->waitClick(x, y);
  EXPECT_EQ(input.checkCount(), 1);
  EXPECT_EQ(x, -1) << "the check that found no window ends the wait before reading";
}

// Scopes nest like a stack: each one puts back the source it replaced, so they must end in reverse
// order. Comparing addresses shows that the very same object returns.
TEST(WindowInputSource, ScopedSourceRestoresThePrevious) {
  nq_WindowInput& fltk = nq_GetWindowInput();
  {
    nq_ScriptedWindowInput a;
    nq_ScopedWindowInput scopeA(a);
    EXPECT_EQ(&nq_GetWindowInput(), &a);
    {
      nq_ScriptedWindowInput b;
      nq_ScopedWindowInput scopeB(b);
      EXPECT_EQ(&nq_GetWindowInput(), &b);
    }
    EXPECT_EQ(&nq_GetWindowInput(), &a);
  }
  EXPECT_EQ(&nq_GetWindowInput(), &fltk);
}

}  // namespace
