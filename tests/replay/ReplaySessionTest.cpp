/*
 * Drives a ReplaySession directly, one request line in and one JSON answer out, with no child
 * process or pipe. A session carries its display, registers, overlays and decimal mark from one
 * Respond call to the next, so the order of requests matters and each test builds its own session.
 * Last sends a run of requests where just the final answer counts. Expected boxes and errors are
 * put together by BoxJson and ErrorAnswer, while other answers are spelled out, in full or as the
 * part that matters.
 */
#include "tools/replay/ReplaySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/replay/ReplayAnswers.h"

namespace dentaku::replay {
namespace {

using testing::NoNumberError;
using testing::OverflowError;
using testing::VariantError;

// Sends the requests in turn and returns the last response.
std::string Last(ReplaySession& session, const std::vector<std::string>& requests) {
  // Stays empty when there are no requests; otherwise each answer overwrites the one before.
  std::string response;
  for (const std::string& request : requests) response = session.Respond(request);
  return response;
}

TEST(ReplaySession, ClickReportsTheWholeState) {
  ReplaySession session;
  // The whole line is compared, so a renamed, added or reordered field fails here. Numbers are
  // hexadecimal floats: 5 + 3 gives 0x1p+3 = 8, and the operand 0x1.8p+1 is 1.5 x 2 = 3.
  EXPECT_EQ(Last(session, {"Button5", "ButtonPlus", "Button3", "ButtonEq"}),
            R"({"key":"ButtonEq","display":"8","accum":"0x1p+3","operand":"0x1.8p+1",)"
            R"("eqResult":"0x1p+3","repeatOperand":"0x1.8p+1","pendingOp":1,"newEntry":1,)"
            R"("divZeroOverlay":false,"brokenEntryOverlay":false,)"
            R"("memory":["0","0","0","0","0","0"],"boxes":[]})");
}

TEST(ReplaySession, ClickReportsRegistersAndOverlays) {
  ReplaySession session;
  // Storing does not end the entry: after 1 goes to the first register, the 2 is appended, and 12
  // goes to the last. Different values at both ends also pin the order of the array.
  const std::string stored = Last(session, {"Button1", "ButtonM_A", "Button2", "ButtonM_F"});
  EXPECT_NE(stored.find(R"("memory":["1","0","0","0","0","12"])"), std::string::npos) << stored;

  const std::string divided = Last(session, {"ButtonWaru", "Button0", "ButtonEq"});
  EXPECT_NE(divided.find(R"("divZeroOverlay":true,"brokenEntryOverlay":false)"), std::string::npos)
      << divided;

  // The session still shows the overlay of 12 / 0, so it is cleared first; otherwise the flags
  // below could not show the second overlay alone.
  const std::string broken = Last(session, {"ButtonErrorClr", "ButtonPlus", "ButtonMinPlus"});
  EXPECT_NE(broken.find(R"("display":"-")"), std::string::npos) << broken;
  EXPECT_NE(broken.find(R"("divZeroOverlay":false,"brokenEntryOverlay":true)"), std::string::npos)
      << broken;
}

TEST(ReplaySession, ClickListsItsBoxesInOrder) {
  ReplaySession session;
  // The square root of -2: the maths library's report, then the error dialog
  // when the key reads back the "NAN" it wrote.
  const std::string root = Last(session, {"Button2", "ButtonMinPlus", "ButtonSqrt"});
  EXPECT_NE(root.find(R"("display":"NAN")"), std::string::npos) << root;
  // Matching from the opening bracket to the closing "]}" leaves no room for a further box before,
  // between or after these two.
  EXPECT_NE(root.find(R"("boxes":[)" + BoxJson(testing::SqrtDomainReport()) + "," +
                      BoxJson(testing::ErrorDialog(NoNumberError("NAN"))) + "]}"),
            std::string::npos)
      << root;
  // Each response lists only the boxes of its own click.
  const std::string next = session.Respond("ButtonAllClear");
  EXPECT_NE(next.find(R"("boxes":[]})"), std::string::npos) << next;

  // e to the power x leaves the range of a double just above 709.78, so 710 is refused, and the
  // display keeps the entry.
  const std::string refused = Last(session, {"Button7", "Button1", "Button0", "ButtonShisu"});
  EXPECT_NE(refused.find(R"("display":"710")"), std::string::npos) << refused;
  EXPECT_NE(refused.find(R"("boxes":[)" + BoxJson(testing::ExpRefusal()) + "]}"), std::string::npos)
      << refused;
}

TEST(ReplaySession, AnswersConversions) {
  struct Case {
    const char* request;
    std::string response;
  };
  // A pattern is 20 hex digits: four for sign and exponent, sixteen for the significand with its
  // leading 1 written out. In bfffa000000000000000 the sign is set, the exponent 3fff means 2^0
  // and the a is binary 1.010, giving -1.25.
  const Case cases[] = {
      {"general 0x1.92fa81c86252p+6", R"({"text":"100.744635706903"})"},
      {"general -0x0p+0", R"({"text":"0"})"},
      {"general 0x0.0000000000001p-1022", R"({"text":"4.94065645841247E-324"})"},
      {"general -inf", R"({"text":"-INF"})"},
      {"general nan", R"({"text":"NAN"})"},
      {"pattern 3fff8000000000000000", R"({"text":"1"})"},
      {"pattern bfffa000000000000000", R"({"text":"-1.25"})"},
      {"pattern 7fff8000000000000000", R"({"text":"INF"})"},
      {"value 1.5E20", R"({"value":"0x1.043561a88293p+67"})"},
      {"value -0", R"({"value":"-0x0p+0"})"},
      // The text is everything after the first space: blanks and tabs included.
      {"value  12 ", R"({"value":"0x1.8p+3"})"},
      {"value ", ErrorAnswer(NoNumberError(""))},
      {"value \t12", ErrorAnswer(NoNumberError("\t12"))},
      {"value 1 2", ErrorAnswer(NoNumberError("1 2"))},
      {"value 1E0500", ErrorAnswer(OverflowError())},
      {"value 1E5000", ErrorAnswer(NoNumberError("1E5000"))},
      // The text of a product is everything after the second space.
      {"product 0x1.8p+1  2 ", R"({"text":"6"})"},
      {"product 0x1p+1 1.25", R"({"text":"2.5"})"},
      {"product 0x1p+0 1 2", ErrorAnswer(VariantError())},
      {"product 0x1p+0 ", ErrorAnswer(VariantError())},
      {"product 0x1p+1023 4", ErrorAnswer(OverflowError())},
  };
  ReplaySession session;
  for (const Case& c : cases) EXPECT_EQ(session.Respond(c.request), c.response) << c.request;
}

TEST(ReplaySession, MarkSetsTheDecimalSeparator) {
  ReplaySession session;
  EXPECT_EQ(session.Respond("mark ,"), R"({"mark":","})");
  EXPECT_EQ(session.Respond("general 0x1.4p+1"), R"({"text":"2,5"})");
  EXPECT_EQ(session.Respond("value 2,5"), R"({"value":"0x1.4p+1"})");
  // Under the mark "," a point makes the whole text unreadable; it is not cut short to 2.
  EXPECT_EQ(session.Respond("value 2.5"), ErrorAnswer(NoNumberError("2.5")));
  EXPECT_EQ(session.Respond("mark ."), R"({"mark":"."})");
  EXPECT_EQ(session.Respond("general 0x1.4p+1"), R"({"text":"2.5"})");
}

TEST(ReplaySession, PointKeyFollowsTheMark) {
  ReplaySession session;
  session.Respond("mark ,");
  std::string last;
  for (const char* key : {"Button1", "ButtonDot", "Button5", "ButtonPlus", "Button1", "ButtonEq"}) {
    last = session.Respond(key);
  }
  // 1,5 + 1 = 2,5. The empty box list below shows that the entry typed with the point key was read
  // back without an error.
  EXPECT_NE(last.find(R"("display":"2,5")"), std::string::npos) << last;
  EXPECT_NE(last.find(R"("boxes":[])"), std::string::npos) << last;
}

TEST(ReplaySession, AnswersUnknownRequestsAndGoesOn) {
  ReplaySession session;
  session.Respond("Button5");
  // Near misses of valid requests. "value" lacks the space that makes "value " a conversion of
  // empty text, 0x1p+1024 is beyond a double, and the patterns have 19 digits, 21 digits and a
  // "g".
  for (const char* line : {
           "",
           "button5",
           "Button5 ",
           " Button5",
           "Button13",
           "Exit",
           "general",
           "mark",
           "value",
           "general 1.5",
           "general 0x1p+1024",
           "general 0x1.8p+1 ",
           "general  0x1p+0",
           "pattern 3fff800000000000000",
           "pattern 3fff80000000000000000",
           "pattern 3fff800000000000000g",
           "product 0x1p+0",
           "product 1 2",
           "Value 1",
           // Only the line "reset" itself starts afresh.
           "reset ",
           " reset",
           "reset now",
           "resetx",
           "Reset",
       }) {
    // The line is pasted in unescaped, which works while no entry holds a quote, backslash or
    // control character.
    EXPECT_EQ(session.Respond(line),
              std::string(R"({"error":"unknown request","line":")") + line + "\"}")
        << line;
  }
  // A carriage return is part of the line, and the line comes back escaped.
  EXPECT_EQ(session.Respond("Button5\r"), R"({"error":"unknown request","line":"Button5\u000d"})");
  // None of them touched the state.
  const std::string after = session.Respond("Button6");
  // The 5 typed before the loop is still being entered, so 6 makes 56; a reset or stray click in
  // between would show something else.
  EXPECT_NE(after.find(R"("display":"56")"), std::string::npos) << after;
}

}  // namespace
}  // namespace dentaku::replay
