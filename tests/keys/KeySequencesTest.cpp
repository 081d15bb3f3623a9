// Every worked key sequence pressed on the core: the displays, the boxes and
// the state that the table gives.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "tests/common/KeyTokens.h"
#include "tests/keys/KeyPad.h"
#include "tests/keys/KeySequences.h"

namespace dentaku::testing {

void PrintTo(const KeySequence& row, std::ostream* os) { *os << row.keys; }

namespace {

// A test name made of the keys: "5 ＋ 3 =" gives "5_plus_3_eq". A long number
// is shortened: "1" and 200 zeros to "1e200", others to their first digits and
// their length. A long row keeps its first keys and its number in the table,
// so that every ctest name stays readable on one line.
std::string RowName(const ::testing::TestParamInfo<KeySequence>& info) {
  static const std::map<std::string, std::string, std::less<>> kWords = {
      {"．", "dot"}, {"+/-", "sign"}, {"＋", "plus"}, {"－", "minus"}, {"×", "times"},
      {"÷", "by"},   {"=", "eq"},     {"√", "sqrt"},  {"e^x", "exp"},  {"π", "pi"},
  };
  constexpr std::size_t kLongNumber = 12;
  std::string name;
  for (const KeyToken& token : KeyTokens(info.param.keys)) {
    std::string word = token.text;
    if (const auto it = kWords.find(word); it != kWords.end()) {
      word = it->second;
    } else if (word.size() > kLongNumber && word.find_first_not_of('0', 1) == std::string::npos) {
      word = word.substr(0, 1) + "e" + std::to_string(word.size() - 1);
    } else if (word.size() > kLongNumber) {
      word = word.substr(0, 4) + "etc" + std::to_string(word.size()) + "digits";
    }
    for (char& c : word) {
      if (c == '.') c = 'p';
    }
    name += (name.empty() ? "" : "_") + word;
  }
  constexpr std::size_t kLongName = 64;
  if (name.size() > kLongName) {
    const std::size_t cut = name.find_last_of('_', kLongName - 12);
    name.resize(cut == std::string::npos ? kLongName - 12 : cut);
    name += "_etc_row" + std::to_string(info.index);
  }
  return name;
}

void ExpectSame(const char* field, double actual, const std::optional<double>& expected) {
  if (!expected) return;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(*expected))
      << field << " is " << actual << ", expected " << *expected;
}

void ExpectSame(const char* field, int actual, const std::optional<int>& expected) {
  if (!expected) return;
  EXPECT_EQ(actual, *expected) << field;
}

class WorkedKeySequence : public ::testing::TestWithParam<KeySequence> {};

TEST_P(WorkedKeySequence, Holds) {
  const KeySequence& row = GetParam();
  KeyPad pad;
  EXPECT_EQ(row.Checked(pad.Press(row.keys)), row.displays);
  EXPECT_EQ(pad.Boxes(), row.boxes);
  const CalcState& s = pad.State();
  const ExpectedState& e = row.state;
  ExpectSame("Accum", s.Accum, e.accum);
  ExpectSame("Operand", s.Operand, e.operand);
  ExpectSame("EqResult", s.EqResult, e.eqResult);
  ExpectSame("RepeatOperand", s.RepeatOperand, e.repeatOperand);
  ExpectSame("PendingOp", s.PendingOp, e.pendingOp);
  ExpectSame("NewEntry", s.NewEntry, e.newEntry);
  EXPECT_EQ(s.ButtonErrorClrVisible, e.divZeroOverlay);
  EXPECT_EQ(s.Button12Visible, e.brokenEntryOverlay);
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedKeySequence, ::testing::ValuesIn(WorkedKeySequences()),
                         RowName);

}  // namespace
}  // namespace dentaku::testing
