/*
 * Starts the tool with posix_spawn, its standard streams joined to three pipes, and talks to it
 * through the parent's ends. The constructor leaves pid at -1 when a pipe or the spawn fails,
 * which Started reports. ExitStatus reaps the child once and keeps the result.
 */
#include "tests/replay/ReplayChild.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>
#include <sstream>

namespace dentaku::replay {

struct ReplayChild::Process {
  pid_t pid = -1;
  int in = -1, out = -1, err = -1;
  int exitStatus = -1;
};

ReplayChild::ReplayChild(const std::vector<std::string>& arguments)
    : process_(std::make_unique<Process>()) {
  signal(SIGPIPE, SIG_IGN);  // a dead child must fail the test, not kill it
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // Left open in the child, in[1] would keep its own input from ever ending after CloseInput.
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
  // The pointers refer into args, so args must not change before the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&process_->pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    process_->pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held out[1] or err[1], reads would never see the end of the stream.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  process_->in = in[1];
  process_->out = out[0];
  process_->err = err[0];
}

ReplayChild::~ReplayChild() {
  // Input ends first, then the closed read ends make a blocked write fail, so the wait does not
  // hang on a full pipe.
  CloseInput();
  close(process_->out);
  close(process_->err);
  if (process_->pid > 0) ExitStatus();
}

bool ReplayChild::Started() const { return process_->pid > 0; }

bool ReplayChild::Write(const std::string& text) {
  return write(process_->in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void ReplayChild::CloseInput() {
  if (process_->in >= 0) close(process_->in);
  process_->in = -1;
}

int ReplayChild::ExitStatus() {
  int status = 0;
  if (process_->pid > 0 && waitpid(process_->pid, &status, 0) == process_->pid) {
    // The system may reuse a reaped pid, so later calls return the saved status.
    process_->pid = -1;
    process_->exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return process_->exitStatus;
}

bool ReplayChild::ReadSome(Stream stream, std::string& buffer) {
  const int fd = stream == Stream::Output ? process_->out : process_->err;
  pollfd p = {fd, POLLIN, 0};
  // A hang-up also wakes poll; read then returns 0, the end of the stream. Ten seconds of silence
  // give 0 here.
  if (poll(&p, 1, 10000) <= 0) return false;
  char chunk[4096];
  const ssize_t n = read(fd, chunk, sizeof chunk);
  if (n <= 0) return false;
  buffer.append(chunk, static_cast<std::size_t>(n));
  return true;
}

}  // namespace dentaku::replay
