#include <functional>

#include <gtest/gtest.h>

#include <nq/solid/History.h>
#include <support/ErrorCapture.h>

namespace {

// A history holding `count` closed commands with codes 10, 11, ..., each with one int (its
// code) and one vector.
void record(nq_History& h, int count) {
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(h.Open(10 + i));
    h.PushInt(10 + i);
    h.PushVec(nq_Vector(i, 0, 0));
    ASSERT_TRUE(h.Close());
  }
}

TEST(History, OpenTwiceRecordsNothingNew) {
  nq_History h;
  EXPECT_TRUE(h.Open(1));
  EXPECT_FALSE(h.Open(2));
  EXPECT_TRUE(h.Close());
  EXPECT_FALSE(h.Close());
  EXPECT_EQ(h.GetComSize(), 1);
  EXPECT_EQ(h.GetCom().code, 1);
}

TEST(History, OpenAfterUndoCutsTheRedoTailAndValues) {
  nq_History h;
  record(h, 3);
  EXPECT_TRUE(h.Undo());
  EXPECT_TRUE(h.Undo());
  ASSERT_EQ(h.GetComIndex(), 0);
  h.SetMark(false);
  ASSERT_TRUE(h.Open(42));
  h.PushInt(7);
  ASSERT_TRUE(h.Close());
  EXPECT_EQ(h.GetComSize(), 2);
  const nq_Command com = h.GetCom();
  EXPECT_EQ(com.code, 42);
  EXPECT_EQ(com.intStart, 1);
  EXPECT_EQ(com.vecStart, 1);
  EXPECT_EQ(h.GetIntSize(), 2);
  EXPECT_EQ(h.GetVecSize(), 1);
  EXPECT_EQ(h.GetInt(1), 7);
  EXPECT_FALSE(h.Redo());
}

// The command recorded over an undone one starts unmarked, like any new command: a stale mark
// would make undo stop in the middle of the next step.
TEST(History, ReusedSlotStartsUnmarked) {
  nq_History h;
  record(h, 1);
  h.SetMark(true);
  ASSERT_TRUE(h.Undo());
  record(h, 2);
  h.SetMark(true);
  ASSERT_TRUE(h.Undo());
  EXPECT_FALSE(h.GetMarkStatus());
  EXPECT_FALSE(h.GetCom(0).mark);
}

TEST(History, UndoAndRedoByCountsStayInRange) {
  nq_History h;
  record(h, 4);
  EXPECT_EQ(h.GetComIndex(), 3);
  EXPECT_TRUE(h.Undo(10));
  EXPECT_EQ(h.GetComIndex(), -1);
  EXPECT_FALSE(h.Undo());
  EXPECT_TRUE(h.Redo(10));
  EXPECT_EQ(h.GetComIndex(), 3);
  EXPECT_FALSE(h.Redo());
  EXPECT_TRUE(h.Undo(-5));
  EXPECT_EQ(h.GetComIndex(), 3);
}

TEST(History, MarksBelongToTheCurrentCommand) {
  nq_History h;
  EXPECT_FALSE(h.GetMarkStatus());
  h.SetMark(true);  // nothing current: nothing happens
  record(h, 2);
  h.SetMark(true);
  EXPECT_TRUE(h.GetMarkStatus());
  h.Undo();
  EXPECT_FALSE(h.GetMarkStatus());
  h.Redo();
  EXPECT_TRUE(h.GetCom().mark);
}

TEST(History, ReportsEveryRefusal) {
  ErrorCapture capture;
  nq_History h;
  h.PushVec(nq_Vector(1, 2, 3));
  EXPECT_REPORT(capture, "nq_History", "PushVec", 1, "Command Open Error.");
  EXPECT_EQ(h.GetVecSize(), 0);
  EXPECT_EQ(h.GetCom().code, -1);
  EXPECT_REPORT(capture, "nq_History", "GetCom", 2, "Stack Empty Error.");
  record(h, 3);
  EXPECT_EQ(h.GetCom(5).code, -1);
  EXPECT_REPORT(capture, "nq_History", "GetCom", 4, "Stack OverFlow Error.");
  EXPECT_EQ(h.GetCom(1).code, 11);
  EXPECT_EQ(h.GetInt(99), 0);
  EXPECT_REPORT(capture, "nq_History", "GetInt", 2, "Stack OverFlow Error.");
  EXPECT_EQ(h.GetVec(99), nq_Vector());
  EXPECT_REPORT(capture, "nq_History", "GetVec", 2, "Stack OverFlow Error.");

  struct Case {
    const char* function;
    int code;
    std::function<void()> call;
  };
  const std::vector<Case> whileOpen = {
      {"GetBool", 1, [&] { EXPECT_FALSE(h.GetBool(0)); }},
      {"GetInt", 1, [&] { EXPECT_EQ(h.GetInt(0), 0); }},
      {"GetDouble", 1, [&] { EXPECT_EQ(h.GetDouble(0), 0.0); }},
      {"GetVec", 1, [&] { h.GetVec(0); }},
      {"GetStr", 1, [&] { EXPECT_EQ(h.GetStr(0), ""); }},
      {"GetComIndex", 1, [&] { EXPECT_EQ(h.GetComIndex(), -1); }},
      {"GetCom", 1, [&] { EXPECT_EQ(h.GetCom().code, -1); }},
      {"GetCom", 3, [&] { EXPECT_EQ(h.GetCom(0).code, -1); }},
      {"SetMark", 1, [&] { h.SetMark(true); }},
      {"GetMarkStatus", 1, [&] { EXPECT_FALSE(h.GetMarkStatus()); }},
      {"Undo", 1, [&] { EXPECT_FALSE(h.Undo()); }},
      {"Undo", 2, [&] { EXPECT_FALSE(h.Undo(1)); }},
      {"Redo", 1, [&] { EXPECT_FALSE(h.Redo()); }},
      {"Redo", 2, [&] { EXPECT_FALSE(h.Redo(1)); }},
  };
  ASSERT_TRUE(h.Open(9));
  for (const Case& c : whileOpen) {
    c.call();
    EXPECT_REPORT(capture, "nq_History", c.function, c.code, "Command Open Error.");
  }
}

TEST(History, DumpsTheValuesOfEachCommand) {
  nq_History h;
  ASSERT_TRUE(h.Open(3));
  h.PushBool(true);
  h.PushBool(false);
  h.PushInt(4);
  h.PushInt(-1);
  h.PushVec(nq_Vector(1, 2.5, 3));
  h.PushDouble(0.5);
  h.PushStr("ab");
  h.Close();
  ASSERT_TRUE(h.Open(5));
  h.Close();
  ErrorCapture capture;
  h.PrintHistory();
  EXPECT_EQ(capture.texts(),
            "Com[0] (3) = \n\tBool = (t, f)\n\tInt = (4, -1)\n\tVec = ((1, 2.5, 3));\n"
            "\tdouble = (0.500000);\n\tString = (ab);\n"
            "Com[1] (5) = \n\tBool = ()\n\tInt = ()\n\tVec = ();\n\tdouble = ();\n"
            "\tString = ();");
  capture.clear();
  h.PrintSize();
  EXPECT_EQ(capture.texts(), "ComSize = 2\nboolSize = 2\nintSize = 2\nvecSize = 1");
}

}  // namespace
