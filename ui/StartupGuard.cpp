#include "ui/StartupGuard.h"

#include <unistd.h>

#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace startup {
namespace {

// Standard error while starting is a temporary file; the real one is kept.
int realStderr = -1;
std::FILE* held = nullptr;

std::string HeldText() {
  std::string text;
  if (held == nullptr) return text;
  std::fflush(stderr);
  const long size = std::ftell(held);
  if (size <= 0) return text;
  text.resize(static_cast<std::size_t>(size));
  if (pread(fileno(held), text.data(), text.size(), 0) < 0) text.clear();
  return text;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QString line = qFormatLogMessage(type, context, message);
  if (type != QtFatalMsg) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return;
  }
  // Qt aborts right after this; no window will come. Leave before it does,
  // without running the destructors of a half-made application.
  const QString written = QString::fromLocal8Bit(HeldText()) + line + QLatin1Char('\n');
  const int out = realStderr >= 0 ? realStderr : STDERR_FILENO;
  WriteAll(out, FailureLine(written).toLocal8Bit().toStdString());
  _exit(1);
}

// The plugins named by Qt's messages matching `pattern`, in order, once each.
QStringList Named(const QString& written, const QString& pattern) {
  QStringList names;
  const QRegularExpression expression(pattern);
  for (auto match = expression.globalMatch(written); match.hasNext();) {
    const QString name = match.next().captured(1);
    if (!names.contains(name)) names.append(name);
  }
  return names;
}

}  // namespace

QString FailureLine(const QString& written) {
  QStringList reasons;
  for (const QString& name : Named(written, QStringLiteral("platform plugin \"([^\"]*)\" in"))) {
    if (written.contains(QStringLiteral("Could not find the Qt platform plugin \"%1\"").arg(name))) {
      reasons.append(QStringLiteral("Qt has no platform plugin \"%1\" installed").arg(name));
    } else if (name == QLatin1String("xcb") &&
               written.contains(QLatin1String("could not connect to display"))) {
      const QStringList displays =
          Named(written, QStringLiteral("could not connect to display ([^\\s]*)"));
      const QString display = displays.isEmpty() ? QString() : displays.first();
      reasons.append(display.isEmpty()
                         ? QStringLiteral("no X display is set (DISPLAY is empty)")
                         : QStringLiteral("no X server answers on display %1").arg(display));
    } else if (name.startsWith(QLatin1String("wayland"))) {
      const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
      reasons.append(QStringLiteral("no Wayland compositor answers on %1").arg(socket));
    } else {
      reasons.append(QStringLiteral("the Qt platform plugin \"%1\" could not start").arg(name));
    }
  }
  if (reasons.isEmpty()) {
    // Qt's own last word, on one line.
    const QString last = written.trimmed().section(QLatin1Char('\n'), -1).simplified();
    reasons.append(last.isEmpty() ? QStringLiteral("no window system could be reached") : last);
  }
  return QStringLiteral("dentaku: cannot open a window: %1; to run without a screen use: "
                        "xvfb-run dentaku\n")
      .arg(reasons.join(QLatin1String(", ")));
}

void Begin() {
  std::fflush(stderr);
  held = std::tmpfile();
  if (held == nullptr) return;  // then messages go out as they come
  realStderr = dup(STDERR_FILENO);
  if (realStderr < 0 || dup2(fileno(held), STDERR_FILENO) < 0) {
    if (realStderr >= 0) close(realStderr);
    std::fclose(held);
    held = nullptr;
    realStderr = -1;
  }
  qInstallMessageHandler(HoldMessage);
}

void End() {
  qInstallMessageHandler(nullptr);
  if (held == nullptr) return;
  const std::string text = HeldText();
  dup2(realStderr, STDERR_FILENO);
  close(realStderr);
  realStderr = -1;
  std::fclose(held);
  held = nullptr;
  WriteAll(STDERR_FILENO, text);
}

}  // namespace startup
