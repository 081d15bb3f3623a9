#pragma once
// The built dentaku-replay tool run as a child process with pipes on its
// standard input, output and error, as a script drives it.
#include <sys/types.h>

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

  bool Started() const { return pid_ > 0; }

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
  static bool ReadSome(int fd, std::string& buffer);
  static std::string ReadAll(int fd, std::string& buffer);

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  int exitStatus_ = -1;
  std::string outBuffer_;
};

}  // namespace dentaku::replay
