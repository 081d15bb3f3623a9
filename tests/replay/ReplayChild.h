#pragma once
// The built dentaku-replay tool run as a child process with pipes on its
// standard input, output and error, as a script drives it. How a process is
// started and its pipes read is the platform's (ReplayChildPosix.cpp,
// ReplayChildWindows.cpp); reading lines is common (ReplayChild.cpp).
#include <memory>
#include <string>
#include <vector>

namespace dentaku::replay {

class ReplayChild {
 public:
  // Starts the tool at DENTAKU_REPLAY_PATH with these arguments.
  explicit ReplayChild(const std::vector<std::string>& arguments);
  ~ReplayChild();
  ReplayChild(const ReplayChild&) = delete;
  ReplayChild& operator=(const ReplayChild&) = delete;

  bool Started() const;

  bool Write(const std::string& text);
  void CloseInput();

  // The next line of standard output without its "\n"; false at the end of
  // the output or when nothing arrives within the time limit.
  bool ReadLine(std::string& line);
  std::string ReadAllOutput();
  std::string ReadAllErrors();

  // Waits for the child; its exit code, or -1 if it did not exit normally.
  int ExitStatus();

 private:
  enum class Stream { Output, Errors };

  // Appends the next bytes the child writes on `stream` to `buffer`; false at
  // the end of the stream or when nothing arrives within the time limit, so
  // that a hang fails the test instead of the run.
  bool ReadSome(Stream stream, std::string& buffer);
  std::string ReadAll(Stream stream, std::string& buffer);

  struct Process;  // the child and our ends of its pipes
  std::unique_ptr<Process> process_;
  std::string outBuffer_;
};

}  // namespace dentaku::replay
