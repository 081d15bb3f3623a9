// Every row of the number text tables, sent through the built tool as
// "general", "pattern" and "value" requests in one run: the tool must answer
// exactly what the conversions give in the unit tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/extended/Extended.h"
#include "tests/numbertext/NumberTextTables.h"
#include "tests/replay/ReplayAnswers.h"
#include "tests/replay/ReplayChild.h"
#include "tools/replay/HexFloat.h"
#include "tools/replay/Json.h"

namespace dentaku::replay {
namespace {

// The 80-bit pattern of x as the "pattern" request takes it: 4 hex digits of
// sign and exponent, then 16 of the significand.
std::string ExtendedPatternText(Extended x) {
  char text[21];
  std::snprintf(text, sizeof text, "%04x%016llx", static_cast<unsigned>(SignExponentOf(x)),
                static_cast<unsigned long long>(SignificandOf(x)));
  return text;
}

std::string TextAnswer(const char* text) { return "{\"text\":" + JsonString(text) + "}"; }

struct Exchange {
  std::string row;  // names the row in a failure
  std::string request;
  std::string answer;
};

std::vector<Exchange> TableExchanges() {
  std::vector<Exchange> exchanges;
  for (const auto& c : testing::kGeneralTextRows) {
    exchanges.push_back(
        {std::string("GeneralText ") + c.name, "general " + HexFloatText(c.x), TextAnswer(c.text)});
  }
  for (const auto& c : testing::kPatternTextRows) {
    exchanges.push_back({std::string("PatternText ") + c.name,
                         "pattern " + ExtendedPatternText(c.x), TextAnswer(c.text)});
  }
  for (const auto& c : testing::kTextValueRows) {
    exchanges.push_back({"TextValue '" + std::string(c.text) + "'", "value " + std::string(c.text),
                         "{\"value\":" + JsonString(HexFloatText(c.value)) + "}"});
  }
  for (const auto& c : testing::kTextValueRefusalRows) {
    exchanges.push_back({"TextValue '" + std::string(c.text) + "'", "value " + std::string(c.text),
                         ErrorAnswer(c.error)});
  }
  return exchanges;
}

TEST(ReplayTables, EveryRowHoldsThroughTheTool) {
  const std::vector<Exchange> exchanges = TableExchanges();
  ReplayChild replay({});
  ASSERT_TRUE(replay.Started());
  for (const Exchange& e : exchanges) {
    // A request ends at the first line feed, so such a row cannot be sent.
    if (e.request.find('\n') != std::string::npos) {
      ADD_FAILURE() << e.row << ": its request does not fit on one line";
      continue;
    }
    // One request at a time, so that no pipe can fill up whatever the answers.
    ASSERT_TRUE(replay.Write(e.request + "\n")) << e.row;
    std::string answer;
    ASSERT_TRUE(replay.ReadLine(answer)) << e.row << ": no answer to " << e.request;
    EXPECT_EQ(answer, e.answer) << e.row << ": " << e.request;
  }
  replay.CloseInput();
  EXPECT_EQ(replay.ReadAllOutput(), "");
  EXPECT_EQ(replay.ReadAllErrors(), "");
  EXPECT_EQ(replay.ExitStatus(), 0);
}

}  // namespace
}  // namespace dentaku::replay
