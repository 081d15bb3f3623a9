// The built tool as a script sees it: requests on a pipe, one answer per
// line as soon as each request is written, and its exit status.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class Child {
 public:
  explicit Child(const std::vector<std::string>& arguments) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
      posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<std::string> args = {DENTAKU_REPLAY_PATH};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, DENTAKU_REPLAY_PATH, &actions, nullptr, argv.data(), environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }
  ~Child() {
    CloseInput();
    close(out_);
    close(err_);
    if (pid_ > 0) ExitStatus();
  }

  bool Started() const { return pid_ > 0; }

  bool Write(const std::string& text) {
    return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  void CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }

  // The next line of standard output without its "\n"; false at the end of
  // the output or when nothing arrives within the time limit.
  bool ReadLine(std::string& line) {
    while (true) {
      if (const auto end = outBuffer_.find('\n'); end != std::string::npos) {
        line = outBuffer_.substr(0, end);
        outBuffer_.erase(0, end + 1);
        return true;
      }
      if (!ReadSome(out_, outBuffer_)) return false;
    }
  }
  std::string ReadAllOutput() { return ReadAll(out_, outBuffer_); }
  std::string ReadAllErrors() {
    std::string buffer;
    return ReadAll(err_, buffer);
  }

  int ExitStatus() {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
      pid_ = -1;
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return exitStatus_;
  }

 private:
  static bool ReadSome(int fd, std::string& buffer) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) return false;  // a hang fails the test instead of the run
    char chunk[4096];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  static std::string ReadAll(int fd, std::string& buffer) {
    while (ReadSome(fd, buffer)) {
    }
    return std::move(buffer);
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  int exitStatus_ = -1;
  std::string outBuffer_;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ReplayProcess, AnswersEachLineAtOnceAndExitsCleanly) {
  signal(SIGPIPE, SIG_IGN);  // a dead child must fail the test, not kill it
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
        {"Button5\r", {R"({"error":"unknown request","line":"Button5\u000d"})"}},
        {"value 1E0500", {R"({"error":"EOverflow","message":"浮動小数点数のオーバーフロー"})"}},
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
    EXPECT_EQ(help.ExitStatus(), 0);
  }
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"}, {"--help", "x"}, {"script.txt"}}) {
    Child bad(arguments);
    ASSERT_TRUE(bad.Started());
    EXPECT_EQ(bad.ReadAllOutput(), "") << arguments[0];
    EXPECT_EQ(bad.ReadAllErrors().rfind("usage: dentaku-replay", 0), 0u) << arguments[0];
    EXPECT_EQ(bad.ExitStatus(), 2) << arguments[0];
  }
}

}  // namespace
