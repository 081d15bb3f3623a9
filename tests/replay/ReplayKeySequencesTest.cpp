// The worked key sequences of the operator, equals and function keys, clicked
// through the built tool: the display after the last key, the boxes shown on
// the way, and the state that the last key leaves where it matters.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/replay/ReplayChild.h"
#include "tools/replay/Json.h"

namespace dentaku::replay {
namespace {

// Key captions as the sequences are written; a token of digits and "."
// presses one key per character.
std::vector<std::string> ControlNames(std::string_view sequence) {
  static const std::map<std::string, std::string, std::less<>> kCaptions = {
      {"+/-", "ButtonMinPlus"}, {"＋", "ButtonPlus"},     {"－", "ButtonMinus"},
      {"×", "ButtonKakeru"},    {"÷", "ButtonWaru"},      {"=", "ButtonEq"},
      {"√", "ButtonSqrt"},      {"e^x", "ButtonShisu"},   {"π", "ButtonPI"},
      {"Clear", "ButtonClear"}, {"StoreA", "ButtonM_A"},  {"RecallA", "ButtonMemAR"},
  };
  std::vector<std::string> names;
  std::size_t pos = 0;
  while (pos < sequence.size()) {
    const std::size_t end = std::min(sequence.find(' ', pos), sequence.size());
    const std::string_view token = sequence.substr(pos, end - pos);
    pos = end + 1;
    if (token.find_first_not_of("0123456789.") == std::string_view::npos) {
      for (char c : token) names.push_back(c == '.' ? "ButtonDot" : std::string("Button") + c);
    } else {
      names.push_back(kCaptions.at(std::string(token)));
    }
  }
  return names;
}

std::string Field(const std::string& line, std::string_view name) {
  const std::string key = "\"" + std::string(name) + "\":";
  const std::size_t start = line.find(key);
  if (start == std::string::npos) return "(missing)";
  const std::size_t valueStart = start + key.size();
  const std::size_t end = line[valueStart] == '"' ? line.find('"', valueStart + 1) + 1
                                                   : line.find_first_of(",}", valueStart);
  return line.substr(valueStart, end - valueStart);
}

std::string Boxes(const std::string& line) {
  const std::size_t start = line.find("\"boxes\":[");
  if (start == std::string::npos) return "(missing)";
  return line.substr(start + 9, line.size() - start - 9 - 2);  // up to "]}"
}

std::string Box(const char* kind, const char* text) {
  return std::string("{\"kind\":\"") + kind + "\",\"caption\":\"dentaku\",\"text\":" +
         JsonString(text) + "}";
}

struct SequenceCase {
  std::string keys;
  const char* display;                     // after the last key
  std::vector<std::string> boxes;          // every box of the run, in order
  std::map<std::string, std::string> state;  // fields of the last answer, as JSON
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.keys; }

class ReplayKeySequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ReplayKeySequences, HoldThroughTheTool) {
  const SequenceCase& c = GetParam();
  ReplayChild child({});
  ASSERT_TRUE(child.Started());
  const std::vector<std::string> names = ControlNames(c.keys);
  std::string script;
  for (const std::string& name : names) script += name + "\n";
  ASSERT_TRUE(child.Write(script));
  child.CloseInput();
  std::string line, last, boxes;
  std::size_t answers = 0;
  while (child.ReadLine(line)) {
    ++answers;
    const std::string shown = Boxes(line);
    if (!shown.empty()) boxes += (boxes.empty() ? "" : ",") + shown;
    last = line;
  }
  EXPECT_EQ(child.ExitStatus(), 0);
  ASSERT_EQ(answers, names.size());
  EXPECT_EQ(Field(last, "display"), JsonString(c.display));
  std::string expectedBoxes;
  for (const std::string& box : c.boxes) expectedBoxes += (expectedBoxes.empty() ? "" : ",") + box;
  EXPECT_EQ(boxes, expectedBoxes);
  for (const auto& [name, value] : c.state) EXPECT_EQ(Field(last, name), value) << name;
}

const std::string kOverflow = Box("error", "浮動小数点数のオーバーフロー.");
const std::string kBig = "1" + std::string(200, '0');   // 1E200
const std::string kHuge = "1" + std::string(308, '0');  // 1E308
const std::string kRefusal =
    "{\"kind\":\"refusal\",\"caption\":\"★★オーバーフロー寸前★★\",\"text\":"
    "\"この処理は実行されませんでした\"}";

INSTANTIATE_TEST_SUITE_P(
    OperatorKeys, ReplayKeySequences,
    ::testing::Values(
        SequenceCase{"5 ＋ －", "5", {}, {{"accum", "\"0x1.4p+2\""}, {"pendingOp", "2"}}},
        SequenceCase{"5 ＋ － 3 =", "2", {}, {}},
        SequenceCase{"5 ＋ 3 = × 2 =", "16", {}, {}},
        SequenceCase{"5 ＋", "5", {}, {{"accum", "\"0x1.4p+2\""}, {"newEntry", "1"}}},
        SequenceCase{"2 ＋ 3 ×", "5", {}, {}},
        SequenceCase{"7 － 2 ×", "5", {}, {}},
        SequenceCase{"7 ＋ 2 ×", "9", {}, {}},
        SequenceCase{"1 ÷ 3 ＋", "0.333333333333333", {}, {}},
        SequenceCase{"8 ÷ 0 ＋",
                     "0",
                     {},
                     {{"divZeroOverlay", "true"}, {"accum", "\"0x0p+0\""}, {"pendingOp", "1"},
                      {"newEntry", "1"}}},
        SequenceCase{"8 ÷ 0 +/- ＋", "-0", {}, {{"divZeroOverlay", "true"}}},
        SequenceCase{"0 ÷ 5 ＋", "0", {}, {{"divZeroOverlay", "false"}}},
        SequenceCase{"10000000000 － 0.1 ×", "9999999999.9", {}, {}},
        SequenceCase{"10000000000 ＋ 0.1 ＋", "10000000000.1", {}, {}},
        // A product beyond the double range ends the key before the display
        // changes; a difference is written and fails when read back.
        SequenceCase{kBig + " × " + kBig + " ×",
                     kBig.c_str(),
                     {kOverflow},
                     {{"pendingOp", "3"}, {"newEntry", "0"}}},
        SequenceCase{kHuge + " － " + kHuge + " +/- －",
                     "2E308",
                     {kOverflow},
                     {{"pendingOp", "2"}, {"newEntry", "0"}}}));

INSTANTIATE_TEST_SUITE_P(
    EqualsKey, ReplayKeySequences,
    ::testing::Values(
        SequenceCase{"12 ＋ 3 = =", "18", {}, {}},
        SequenceCase{"5 ＋ 3 = = =", "14", {}, {}},
        SequenceCase{"5 － 3 =", "2", {}, {{"accum", "\"0x1p+1\""}, {"repeatOperand", "\"0x1.8p+1\""}}},
        SequenceCase{"5 － 3 = = =", "-4", {}, {}},
        SequenceCase{"2 × 3 = =", "18", {}, {}},
        SequenceCase{"8 ÷ 2 = =", "2", {}, {}},
        SequenceCase{"5 － 3 = ＋ 1 =", "3", {}, {}},
        SequenceCase{"2 ＋ 3 × 4 =", "20", {}, {}},
        SequenceCase{"10000000000 ＋ 0.1 =", "10000000000.1000004", {}, {}},
        SequenceCase{"0.50 =", "0.5", {}, {}},
        SequenceCase{"5 = ＋ =", "10", {}, {}},
        SequenceCase{"5 ＋ 3 = × =", "24", {}, {}},
        SequenceCase{"5 ＋ 3 = 2 =", "10", {}, {}},
        SequenceCase{"5 ＋ 3 = Clear =", "11", {}, {}},
        SequenceCase{"8 ÷ 0 =", "0", {}, {{"divZeroOverlay", "true"}, {"accum", "\"0x0p+0\""}}},
        SequenceCase{"5 ＋ 0 = ÷ =",
                     "5",
                     {},
                     {{"divZeroOverlay", "true"}, {"repeatOperand", "\"0x1.4p+2\""}}},
        SequenceCase{kBig + " × " + kBig + " =",
                     kBig.c_str(),
                     {kOverflow},
                     {{"repeatOperand", "\"0x0p+0\""}, {"newEntry", "0"}}}));

INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, ReplayKeySequences,
    ::testing::Values(
        SequenceCase{"9 √", "3", {}, {{"accum", "\"0x1.8p+1\""}, {"newEntry", "0"}}},
        SequenceCase{"2 √", "1.4142135623731", {}, {}},
        SequenceCase{"+/- √", "0", {}, {}},
        SequenceCase{"+/- e^x", "1", {}, {}},
        SequenceCase{"1 e^x", "2.71828182845905", {}, {}},
        SequenceCase{"709 e^x", "8.21840746155497E307", {}, {}},
        SequenceCase{"709.5 e^x", "709.5", {kRefusal}, {}},
        SequenceCase{"709.5 e^x 1", "709.51", {kRefusal}, {}},
        SequenceCase{"1000 － 1 = e^x", "999", {kRefusal}, {}},
        SequenceCase{"800 － 795 = e^x", "148.413159102577", {}, {}},
        SequenceCase{"708.4 +/- e^x", "0", {}, {{"accum", "\"0x0p+0\""}}},
        SequenceCase{"5 ＋ π", "3.14159265358979", {}, {}},
        SequenceCase{"+/- π", "-3.14159265358979", {}, {}},
        SequenceCase{"2 π", "6.28318530717959", {}, {}},
        SequenceCase{"2 π π", "19.7392088021787", {}, {}},
        SequenceCase{"9 √ 5", "35", {}, {}},
        SequenceCase{"5 ＋ 9 √ =", "6", {}, {}},
        SequenceCase{"7 ＋ 9 = = √ =", "14", {}, {}},
        SequenceCase{"7 ＋ 9 = = π =", "28.14159265359", {}, {}},
        SequenceCase{"2 × π =", "6.28318530718", {}, {}},
        SequenceCase{"5 ＋ 9 +/- √",
                     "NAN",
                     {Box("math", "sqrt: DOMAIN error"),
                      Box("error", "'NAN' は浮動小数点数ではありません.")},
                     {{"accum", "\"0x1.4p+2\""}, {"operand", "\"-0x1.2p+3\""}, {"newEntry", "0"}}}));

}  // namespace
}  // namespace dentaku::replay
