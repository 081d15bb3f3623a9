// The worked key sequences (tests/keys/KeySequences.h) clicked through the
// built tool, all in one run: every row must hold there as it does on the
// core. Before each row a few keys take the calculator back to its state at
// start-up, which the answer to the last of them must show in full.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/KeyTokens.h"
#include "tests/keys/KeySequences.h"
#include "tests/replay/ReplayAnswers.h"
#include "tests/replay/ReplayChild.h"
#include "tools/replay/HexFloat.h"
#include "tools/replay/Json.h"

namespace dentaku::replay {
namespace {

using testing::KeySequence;

// A full reset through each overlay hides both; "＋" between the resets reads
// the display's "0" into the operand, which a full reset leaves alone. Then
// the registers.
constexpr std::string_view kBackToStart =
    "ErrorClr Button12 ＋ ErrorClr ClearA ClearB ClearC ClearD ClearE ClearF";
constexpr std::string_view kStartAnswer =
    R"({"key":"ButtonM_FClr","display":"0","accum":"0x0p+0","operand":"0x0p+0",)"
    R"("eqResult":"0x0p+0","repeatOperand":"0x0p+0","pendingOp":0,"newEntry":0,)"
    R"("divZeroOverlay":false,"brokenEntryOverlay":false,)"
    R"("memory":["0","0","0","0","0","0"],"boxes":[]})";

void AppendListed(std::string& list, const std::string& items) {
  if (items.empty()) return;
  list += (list.empty() ? "" : ",") + items;
}

std::optional<std::string> AsJson(const std::optional<double>& x) {
  if (!x) return std::nullopt;
  return JsonString(HexFloatText(*x));
}

std::optional<std::string> AsJson(const std::optional<int>& n) {
  if (!n) return std::nullopt;
  return std::to_string(*n);
}

std::string AsJson(bool b) { return b ? "true" : "false"; }

void ExpectField(const std::string& answer, std::string_view name,
                 const std::optional<std::string>& expected) {
  if (!expected) return;
  EXPECT_EQ(Field(answer, name), *expected) << name;
}

TEST(ReplayKeySequences, EveryRowHoldsThroughTheTool) {
  ReplayChild replay({});
  ASSERT_TRUE(replay.Started());
  // One request at a time, so that no pipe can fill up whatever the answers.
  std::string answer;
  const auto click = [&](Control control) {
    return replay.Write(std::string(ControlName(control)) + "\n") && replay.ReadLine(answer);
  };

  for (const KeySequence& row : testing::WorkedKeySequences()) {
    SCOPED_TRACE(row.keys);
    for (Control control : testing::KeyControls(kBackToStart)) ASSERT_TRUE(click(control));
    ASSERT_EQ(answer, kStartAnswer);

    std::vector<std::string> displays;
    std::string boxes;
    for (const testing::KeyToken& token : testing::KeyTokens(row.keys)) {
      for (Control control : token.controls) {
        ASSERT_TRUE(click(control)) << "no answer to " << ControlName(control);
        AppendListed(boxes, BoxesListed(answer));
      }
      displays.push_back(Field(answer, "display"));
    }

    std::vector<std::string> expectedDisplays;
    for (const std::string& display : row.displays) expectedDisplays.push_back(JsonString(display));
    EXPECT_EQ(row.Checked(displays), expectedDisplays);
    std::string expectedBoxes;
    for (const MessageBox& box : row.boxes) AppendListed(expectedBoxes, BoxJson(box));
    EXPECT_EQ(boxes, expectedBoxes);
    const testing::ExpectedState& e = row.state;
    ExpectField(answer, "accum", AsJson(e.accum));
    ExpectField(answer, "operand", AsJson(e.operand));
    ExpectField(answer, "eqResult", AsJson(e.eqResult));
    ExpectField(answer, "repeatOperand", AsJson(e.repeatOperand));
    ExpectField(answer, "pendingOp", AsJson(e.pendingOp));
    ExpectField(answer, "newEntry", AsJson(e.newEntry));
    ExpectField(answer, "divZeroOverlay", AsJson(e.divZeroOverlay));
    ExpectField(answer, "brokenEntryOverlay", AsJson(e.brokenEntryOverlay));
  }
  replay.CloseInput();
  EXPECT_EQ(replay.ReadAllOutput(), "");
  EXPECT_EQ(replay.ReadAllErrors(), "");
  EXPECT_EQ(replay.ExitStatus(), 0);
}

}  // namespace
}  // namespace dentaku::replay
