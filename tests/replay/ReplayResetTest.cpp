// "reset" as a script relies on it: whatever came before, the requests after
// it are answered byte for byte as by a process started for them alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keys/Controls.h"
#include "tests/replay/ReplayChild.h"

namespace dentaku::replay {
namespace {

using Requests = std::vector<std::string>;

// Takes every part of the state away from its start: both overlays shown,
// every register stored, the four numbers, the operation and the new-entry
// flag set, and the mark ",". "AllClear" hides no overlay.
const Requests kEverythingChanged = {
    "mark ,",    "ButtonWaru", "ButtonEq",     "ButtonMinPlus", "ButtonAllClear", "Button7",
    "ButtonDot", "Button5",    "ButtonM_A",    "ButtonM_B",     "ButtonM_C",      "ButtonM_D",
    "ButtonM_E", "ButtonM_F",  "ButtonKakeru", "Button2",       "ButtonEq",       "ButtonMinus"};
constexpr const char* kEverythingChangedAnswer =
    R"({"key":"ButtonMinus","display":"15","accum":"0x1.ep+3","operand":"0x1p+1",)"
    R"("eqResult":"0x1.ep+3","repeatOperand":"0x1p+1","pendingOp":2,"newEntry":1,)"
    R"("divZeroOverlay":true,"brokenEntryOverlay":true,)"
    R"("memory":["7,5","7,5","7,5","7,5","7,5","7,5"],"boxes":[]})";

// Each row runs in one process after a reset of its own, which the row
// checks too: "reset", the requests before, "reset", the requests after.
struct Row {
  std::string name;
  Requests before;  // sent before the second reset
  Requests after;   // sent after it, and to a fresh process
  // The answer to the last request before the second reset, where checked.
  std::string beforeEnds;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  // A click answers with the whole state, and the conversion shows the mark.
  for (int i = 0; i < kControlCount; ++i) {
    const std::string control(ControlName(static_cast<Control>(i)));
    rows.push_back(
        {control, kEverythingChanged, {control, "general 0x1.8p+0"}, kEverythingChangedAnswer});
  }
  // What "AllClear" keeps, one thing a row; a mark that clicks show; a reset
  // just after a reset.
  const std::vector<Row> kept = {
      {"operand", {"Button9", "ButtonPlus", "ButtonAllClear"}, {"Button1", "ButtonEq"}, ""},
      {"register", {"Button4", "ButtonM_C", "ButtonAllClear"}, {"ButtonMemCR"}, ""},
      {"division-by-zero overlay",
       {"Button1", "ButtonWaru", "Button0", "ButtonEq", "ButtonAllClear"},
       {"Button3"},
       ""},
      {"broken-entry overlay", {"ButtonPlus", "ButtonMinPlus", "ButtonAllClear"}, {"Button3"}, ""},
      {"mark",
       {"mark ;", "Button1", "ButtonDot", "Button5"},
       {"ButtonDot", "Button5", "ButtonPlus", "Button1", "ButtonEq", "value 1.5"},
       ""},
      {"reset twice",
       {"Button5", "ButtonM_A", "mark ,", "reset"},
       {"ButtonMemAR", "ButtonDot"},
       ""},
  };
  rows.insert(rows.end(), kept.begin(), kept.end());
  return rows;
}

TEST(ReplayProcess, AnswersAfterResetAsAFreshProcess) {
  ReplayChild replay({});
  ASSERT_TRUE(replay.Started());
  // One request at a time, so that no pipe can fill up whatever the answers.
  const auto ask = [&](const std::string& request) {
    std::string answer;
    EXPECT_TRUE(replay.Write(request + "\n") && replay.ReadLine(answer))
        << "no answer to " << request;
    return answer;
  };

  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(ask("reset"), R"({"reset":true})");
    std::string answer;
    for (const std::string& request : row.before) answer = ask(request);
    if (!row.beforeEnds.empty()) {
      ASSERT_EQ(answer, row.beforeEnds);
    }
    ASSERT_EQ(ask("reset"), R"({"reset":true})");
    std::string afterReset;
    for (const std::string& request : row.after) afterReset += ask(request) + "\n";

    ReplayChild fresh({});
    ASSERT_TRUE(fresh.Started());
    std::string script;
    for (const std::string& request : row.after) script += request + "\n";
    ASSERT_TRUE(fresh.Write(script));
    fresh.CloseInput();
    EXPECT_EQ(afterReset, fresh.ReadAllOutput());
    EXPECT_EQ(fresh.ExitStatus(), 0);
  }
  replay.CloseInput();
  EXPECT_EQ(replay.ReadAllOutput(), "");
  EXPECT_EQ(replay.ReadAllErrors(), "");
  EXPECT_EQ(replay.ExitStatus(), 0);
}

}  // namespace
}  // namespace dentaku::replay
