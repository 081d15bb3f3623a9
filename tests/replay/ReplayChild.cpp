#include "tests/replay/ReplayChild.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <utility>

namespace dentaku::replay {

ReplayChild::ReplayChild(const std::vector<std::string>& arguments) {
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
  // A cross-built tool runs under its emulator, which then comes first.
  std::vector<std::string> args;
  std::istringstream emulator(DENTAKU_REPLAY_EMULATOR);
  for (std::string word; emulator >> word;) args.push_back(word);
  args.push_back(DENTAKU_REPLAY_PATH);
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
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

ReplayChild::~ReplayChild() {
  CloseInput();
  close(out_);
  close(err_);
  if (pid_ > 0) ExitStatus();
}

bool ReplayChild::Write(const std::string& text) {
  return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void ReplayChild::CloseInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

bool ReplayChild::ReadLine(std::string& line) {
  while (true) {
    if (const auto end = outBuffer_.find('\n'); end != std::string::npos) {
      line = outBuffer_.substr(0, end);
      outBuffer_.erase(0, end + 1);
      return true;
    }
    if (!ReadSome(out_, outBuffer_)) return false;
  }
}

std::string ReplayChild::ReadAllOutput() { return ReadAll(out_, outBuffer_); }

std::string ReplayChild::ReadAllErrors() {
  std::string buffer;
  return ReadAll(err_, buffer);
}

int ReplayChild::ExitStatus() {
  int status = 0;
  if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
    pid_ = -1;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return exitStatus_;
}

bool ReplayChild::ReadSome(int fd, std::string& buffer) {
  pollfd p = {fd, POLLIN, 0};
  if (poll(&p, 1, 10000) <= 0) return false;  // a hang fails the test instead of the run
  char chunk[4096];
  const ssize_t n = read(fd, chunk, sizeof chunk);
  if (n <= 0) return false;
  buffer.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::string ReplayChild::ReadAll(int fd, std::string& buffer) {
  while (ReadSome(fd, buffer)) {
  }
  return std::move(buffer);
}

}  // namespace dentaku::replay
