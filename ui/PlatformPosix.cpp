#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "ui/Platform.h"

namespace {

// What a signal handler writes. A handler may run on any thread at any
// moment, so it reads only these: bytes are appended before the size that
// covers them is published, and never change below it. A start that holds
// more than this has the rest written only on its other ways out.
char keptBytes[64 * 1024];
std::atomic<std::size_t> keptSize{0};
std::atomic_flag keptWritten = ATOMIC_FLAG_INIT;

// The catchable signals whose default action ends the program.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT, SIGQUIT, SIGTERM, SIGABRT,
                                  SIGSEGV, SIGBUS, SIGFPE,  SIGILL};
bool caught[std::size(kEndingSignals)] = {};

void WriteKeptAndEnd(int signal) {
  // A second signal, on this thread or another, only ends the program: one
  // copy is enough, and a write stuck on a full pipe must not keep it alive.
  if (!keptWritten.test_and_set()) {
    const std::size_t size = keptSize.load(std::memory_order_acquire);
    for (std::size_t done = 0; done < size;) {
      const ssize_t count = write(STDERR_FILENO, keptBytes + done, size - done);
      if (count > 0) {
        done += static_cast<std::size_t>(count);
      } else if (count < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
  }
  // SA_RESETHAND has put the default action back and SA_NODEFER lets the
  // signal in at once: the program ends as the signal alone would end it,
  // with its status and core dump.
  raise(signal);
}

// Only signals left at their default: one that was ignored (nohup) stays so,
// and a handler someone installed (a sanitizer) stays in charge.
void CatchEndingSignals() {
  struct sigaction action {};
  action.sa_handler = WriteKeptAndEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    struct sigaction previous {};
    if (caught[i] || sigaction(kEndingSignals[i], nullptr, &previous) != 0) continue;
    if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL) continue;
    caught[i] = sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

void ReleaseEndingSignals() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (!caught[i]) continue;
    caught[i] = false;
    struct sigaction current {};
    if (sigaction(kEndingSignals[i], nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == WriteKeptAndEnd) {
      struct sigaction standard {};
      standard.sa_handler = SIG_DFL;
      sigemptyset(&standard.sa_mask);
      sigaction(kEndingSignals[i], &standard, nullptr);
    }
  }
}

}  // namespace

void ProtectStandardStreams() {
  // What the program writes to a pipe nobody reads is worth losing; the
  // calculation is not. It writes to no other pipe.
  std::signal(SIGPIPE, SIG_IGN);
  // A closed descriptor 0, 1 or 2 would be the next one opened, and Qt's
  // connection to the X server would take a message meant for standard error.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) {
      const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
      if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
      }
    }
  }
}

void KeepForEndingSignal(QByteArrayView bytes) {
  const std::size_t size = keptSize.load(std::memory_order_relaxed);
  const std::size_t count =
      std::min(static_cast<std::size_t>(bytes.size()), sizeof keptBytes - size);
  if (count > 0) std::memcpy(keptBytes + size, bytes.data(), count);
  keptSize.store(size + count, std::memory_order_release);
  CatchEndingSignals();
}

void ForgetForEndingSignal() {
  ReleaseEndingSignals();
  keptSize.store(0, std::memory_order_release);
}

// Qt shows no box of its own here.
void SuppressQtStartBox(bool) {}

// A program started from a terminal already writes to it.
void UseStartingConsole() {}

void ReportStartFailure(const QString& line) {
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}

QString NoWindowRemedy() { return QStringLiteral("to run without a screen use: xvfb-run dentaku"); }

QString JapaneseFontRemedy() {
  return QStringLiteral("install the package fonts-ipafont-gothic (or fonts-noto-cjk)");
}
