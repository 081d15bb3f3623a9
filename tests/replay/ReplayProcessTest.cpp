// The built tool as a script sees it: requests on a pipe, one answer per
// line as soon as each request is written, and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "core/keys/Controls.h"
#include "tests/common/KeyTokens.h"
#include "tests/replay/ReplayAnswers.h"
#include "tests/replay/ReplayChild.h"

namespace {

using Child = dentaku::replay::ReplayChild;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ReplayProcess, AnswersEachLineAtOnceAndExitsCleanly) {
  {
    Child replay({});
    ASSERT_TRUE(replay.Started());
    std::string line;
    // The answer comes while standard input is still open.
    ASSERT_TRUE(replay.Write("Button5\n"));
    ASSERT_TRUE(replay.ReadLine(line));
    EXPECT_TRUE(Contains(line, R"("key":"Button5","display":"5")")) << line;

    struct Step {
      std::string request;
      std::vector<std::string> expected;  // parts of the response
    };
    const std::vector<Step> steps = {
        {"ButtonMinPlus", {R"("display":"-5")"}},
        {"ButtonDot", {R"("display":"-5.")"}},
        {"Button5",
         {R"({"key":"Button5","display":"-5.5","accum":"0x0p+0","operand":"0x0p+0",)"
          R"("eqResult":"0x0p+0","repeatOperand":"0x0p+0","pendingOp":0,"newEntry":0,)"
          R"("divZeroOverlay":false,"brokenEntryOverlay":false,)"
          R"("memory":["0","0","0","0","0","0"],"boxes":[]})"}},
        {"ButtonPlus", {R"("accum":"-0x1.6p+2")", R"("pendingOp":1,"newEntry":1)"}},
        {"ButtonMinPlus", {R"("display":"-")", R"("brokenEntryOverlay":true)"}},
        {"Button12", {R"("display":"0")", R"("pendingOp":0)", R"("brokenEntryOverlay":false)"}},
        {"no such key", {R"({"error":"unknown request","line":"no such key"})"}},
        {"Button\r5", {R"({"error":"unknown request","line":"Button\u000d5"})"}},
        {"value 1E0500", {dentaku::replay::ErrorAnswer(dentaku::testing::OverflowError())}},
        {"Button7", {R"("display":"7")"}},
    };
    std::string script;
    for (const Step& step : steps) script += step.request + "\n";
    script.pop_back();  // a last line without its "\n" is a request too
    ASSERT_TRUE(replay.Write(script));
    replay.CloseInput();
    for (const Step& step : steps) {
      ASSERT_TRUE(replay.ReadLine(line)) << "no answer to " << step.request;
      for (const std::string& part : step.expected) {
        EXPECT_TRUE(Contains(line, part)) << step.request << " gave " << line;
      }
    }
    EXPECT_EQ(replay.ReadAllOutput(), "");
    EXPECT_EQ(replay.ReadAllErrors(), "");
    EXPECT_EQ(replay.ExitStatus(), 0);
  }
  {
    Child help({"--help"});
    ASSERT_TRUE(help.Started());
    const std::string usage = help.ReadAllOutput();
    EXPECT_EQ(usage.rfind("usage: dentaku-replay", 0), 0u) << usage;
    EXPECT_TRUE(Contains(usage, "\"dentaku\"")) << usage;
    EXPECT_TRUE(Contains(usage, "A line ends at LF or at CR LF")) << usage;
    EXPECT_TRUE(Contains(usage, "\n  reset ")) << usage;
    EXPECT_TRUE(Contains(usage, R"({"reset":true})")) << usage;
    EXPECT_EQ(help.ExitStatus(), 0);
  }
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--bogus"},
                                                    {"--help", "x"},
                                                    {"--controls", "x"},
                                                    {"script.txt"}}) {
    Child bad(arguments);
    ASSERT_TRUE(bad.Started());
    EXPECT_EQ(bad.ReadAllOutput(), "") << arguments[0];
    EXPECT_EQ(bad.ReadAllErrors().rfind("usage: dentaku-replay", 0), 0u) << arguments[0];
    EXPECT_EQ(bad.ExitStatus(), 2) << arguments[0];
  }
}

// A file saved with Windows line ends is answered as the same file with LF
// ends. Only the CR just before an LF goes with the line end: any other one,
// a last line's final CR without its LF among them, stays in the request.
TEST(ReplayProcess, TakesCrLfForALineEnd) {
  const std::vector<std::string> requests = {
      "Button5",   "ButtonMinPlus",        "ButtonDot",      "Button5", "ButtonPlus", "mark ,",
      "value 1,5", "product 0x1.8p+1 2,5", "general 0x1p-1", "",        "Button7",    "ButtonEq"};
  std::vector<std::string> answers;  // with LF ends, then with CR LF ends
  for (const std::string lineEnd : {"\n", "\r\n"}) {
    Child replay({});
    ASSERT_TRUE(replay.Started());
    std::string script;
    for (const std::string& request : requests) script += request + lineEnd;
    ASSERT_TRUE(replay.Write(script));
    replay.CloseInput();
    answers.push_back(replay.ReadAllOutput());
    EXPECT_EQ(replay.ExitStatus(), 0);
  }
  const std::string& withLf = answers[0];
  EXPECT_EQ(std::count(withLf.begin(), withLf.end(), '\n'),
            static_cast<std::ptrdiff_t>(requests.size()));
  EXPECT_TRUE(Contains(withLf, R"({"key":"ButtonEq","display":"1,5")")) << withLf;
  EXPECT_EQ(answers[1], withLf);

  struct Case {
    std::string input;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"Button5\r", R"({"error":"unknown request","line":"Button5\u000d"})"},
      {"Button5\r\r\n", R"({"error":"unknown request","line":"Button5\u000d"})"},
      {"Button\r5\r\n", R"({"error":"unknown request","line":"Button\u000d5"})"},
      {"\rButton5\n", R"({"error":"unknown request","line":"\u000dButton5"})"},
      {"value 1\r5\r\n", dentaku::replay::ErrorAnswer(dentaku::testing::NoNumberError("1\r5"))},
  };
  for (const Case& c : cases) {
    Child replay({});
    ASSERT_TRUE(replay.Started());
    ASSERT_TRUE(replay.Write(c.input));
    replay.CloseInput();
    std::string line;
    ASSERT_TRUE(replay.ReadLine(line)) << "no answer to " << c.input;
    EXPECT_EQ(line, c.answer);
    EXPECT_EQ(replay.ReadAllOutput(), "");
    EXPECT_EQ(replay.ExitStatus(), 0);
  }
}

// The scripts take the controls from --controls: the core's table in its
// order, each name once, each one a request that clicks it. 42 controls make
// the fuzz inputs' bytes from 252 = 6 x 42 up the decimal-mark switches, and
// the seeds are written for that.
TEST(ReplayProcess, ListsTheControlsItClicks) {
  Child list({"--controls"});
  ASSERT_TRUE(list.Started());
  std::vector<std::string> names;
  for (std::string line; list.ReadLine(line);) names.push_back(line);
  EXPECT_EQ(list.ReadAllErrors(), "");
  EXPECT_EQ(list.ExitStatus(), 0);
  ASSERT_EQ(names.size(), 42u);
  ASSERT_EQ(names.size(), static_cast<std::size_t>(dentaku::kControlCount));
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

  Child replay({});
  ASSERT_TRUE(replay.Started());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], dentaku::ControlName(static_cast<dentaku::Control>(i))) << i;
    std::string answer;
    ASSERT_TRUE(replay.Write(names[i] + "\n"));
    ASSERT_TRUE(replay.ReadLine(answer)) << "no answer to " << names[i];
    EXPECT_EQ(dentaku::replay::Field(answer, "key"), dentaku::replay::JsonString(names[i]))
        << answer;
  }
  replay.CloseInput();
  EXPECT_EQ(replay.ExitStatus(), 0);
}

// --tokens lists, in the same order, how key sequences write each control,
// and the tests' reader of key sequences reads each back as that control.
TEST(ReplayProcess, ListsHowKeySequencesWriteTheControls) {
  Child list({"--tokens"});
  ASSERT_TRUE(list.Started());
  std::vector<std::string> tokens;
  for (std::string line; list.ReadLine(line);) tokens.push_back(line);
  EXPECT_EQ(list.ReadAllErrors(), "");
  EXPECT_EQ(list.ExitStatus(), 0);
  ASSERT_EQ(tokens.size(), static_cast<std::size_t>(dentaku::kControlCount));
  EXPECT_EQ(std::set<std::string>(tokens.begin(), tokens.end()).size(), tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const auto control = static_cast<dentaku::Control>(i);
    EXPECT_EQ(tokens[i], dentaku::ControlToken(control)) << i;
    EXPECT_EQ(dentaku::testing::KeyControls(tokens[i]), std::vector<dentaku::Control>{control})
        << tokens[i];
  }
  EXPECT_EQ(tokens[static_cast<int>(dentaku::Control::ButtonPlus)], "＋");
  EXPECT_EQ(tokens[static_cast<int>(dentaku::Control::ButtonM_C)], "StoreC");
}

}  // namespace
