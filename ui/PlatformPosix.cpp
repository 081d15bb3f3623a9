#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "ui/Platform.h"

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

// Qt shows no box of its own here.
void SuppressQtStartBox(bool) {}

// A program started from a terminal already writes to it.
void UseStartingConsole() {}

void ReportStartFailure(const QString& line) {
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}

QString JapaneseFontRemedy() {
  return QStringLiteral("install the package fonts-ipafont-gothic (or fonts-noto-cjk)");
}
