#include "ui/StartupGuard.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/keys/WindowOps.h"
#include "ui/Dialogs.h"
#include "ui/Platform.h"

namespace dentaku::ui {
namespace {

// A message as Qt gave it. Its context's texts are copied (Qt's need not
// outlive the call) and one Qt left out stays left out: a null array, since
// Qt's format writes no category where there is none.
struct WaitingMessage {
  QtMsgType type;
  QByteArray file;
  int line;
  QByteArray function;
  QByteArray category;
  QString text;
  QString formatted;  // as Qt's handler writes it; null where it writes nothing
};

QByteArray Copy(const char* text) { return text == nullptr ? QByteArray() : QByteArray(text); }

const char* Original(const QByteArray& copy) { return copy.isNull() ? nullptr : copy.constData(); }

// The bytes Qt's handler would write for `formatted`, as it writes them.
QByteArray Written(const QString& formatted) {
  if (formatted.isNull()) return {};
  return formatted.toLocal8Bit() + '\n';
}

// What the guard holds lives here, not in the object: Qt's message handler,
// the exit and terminate handlers are plain functions, and messages may come
// from any thread while the window is being made.
std::recursive_mutex mutex;
QtMessageHandler previousHandler = nullptr;
bool holdPlatformMessages = false;
std::vector<WaitingMessage> waiting;
// What Qt said while starting, for the failure line; its last part is what
// names the reason, so an endless stream of messages keeps only its end.
QString written;
constexpr qsizetype kWrittenLimit = 64 * 1024;

bool DiagnosticsRequested() {
  return qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS") ||
         qEnvironmentVariableIsSet("QT_LOGGING_RULES") ||
         qEnvironmentVariableIsSet("QT_LOGGING_CONF");
}

// Qt aborts right after passing on a warning it was told to make fatal
// (QT_FATAL_WARNINGS, QT_FATAL_CRITICALS: a count, as Qt reads it), and one
// held back would then never be seen.
bool WarningsMayAbort() {
  for (const char* name : {"QT_FATAL_WARNINGS", "QT_FATAL_CRITICALS"}) {
    const QByteArray value = qgetenv(name);
    if (value.isEmpty()) continue;
    bool isNumber = false;
    const int count = value.toInt(&isNumber, 0);
    if (!isNumber || count > 0) return true;
  }
  return false;
}

// The platform plugins' reports on reaching their window system: their
// logging categories, and the Wayland plugin's uncategorised report.
bool IsPlatformWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg) return false;
  if (context.category != nullptr && qstrncmp(context.category, "qt.qpa.", 7) == 0) return true;
  return message.startsWith(QLatin1String("Failed to create wl_display"));
}

void Remember(const QString& line) {
  written += line;
  written += QLatin1Char('\n');
  if (written.size() > kWrittenLimit) written.remove(0, written.size() - kWrittenLimit);
}

void StartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  std::unique_lock lock(mutex);
  const QString formatted = qFormatLogMessage(type, context, message);
  Remember(formatted);
  if (type == QtFatalMsg) {
    // Qt aborts right after this; no window will come. Leave before it does,
    // without running the destructors of a half-made application.
    ReportStartFailure(StartupGuard::FailureLine(written));
    std::_Exit(1);
  }
  if (holdPlatformMessages && IsPlatformWarning(type, context, message)) {
    waiting.push_back({type, Copy(context.file), context.line, Copy(context.function),
                       Copy(context.category), message, formatted});
    KeepForEndingSignal(Written(formatted));
    return;
  }
  const QtMessageHandler handler = previousHandler;
  lock.unlock();
  handler(type, context, message);
}

// A start that ends before its window, other than through Qt's fatal
// message (an exit, an uncaught exception; a signal is the platform's part),
// still shows what waited, as Qt would have written it then.
void PassOnWhatWaits() {
  const std::lock_guard lock(mutex);
  for (const WaitingMessage& message : waiting) {
    const QByteArray bytes = Written(message.formatted);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
  }
  std::fflush(stderr);
  waiting.clear();
  ForgetForEndingSignal();
}

std::terminate_handler previousTerminate = nullptr;

[[noreturn]] void TerminateAfterPassingOn() {
  PassOnWhatWaits();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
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

// The wording matched here and in IsPlatformWarning is Qt's own, as Qt 6.4
// and 6.8 write it.
QString StartupGuard::FailureLine(const QString& written) {
  QStringList reasons;
  for (const QString& name : Named(written, QStringLiteral("platform plugin \"([^\"]*)\" in"))) {
    if (written.contains(
            QStringLiteral("Could not find the Qt platform plugin \"%1\"").arg(name))) {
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
    } else if (DiagnosticsRequested()) {
      // Qt's reason is in the lines above.
      reasons.append(QStringLiteral("the Qt platform plugin \"%1\" could not start").arg(name));
    } else {
      reasons.append(QStringLiteral("the Qt platform plugin \"%1\" could not start "
                                    "(QT_DEBUG_PLUGINS=1 shows why)")
                         .arg(name));
    }
  }
  if (reasons.isEmpty()) {
    // Qt's own last word, on one line.
    const QString last = written.trimmed().section(QLatin1Char('\n'), -1).simplified();
    reasons.append(last.isEmpty() ? QStringLiteral("no window system could be reached") : last);
  }
  return QStringLiteral("dentaku: cannot open a window: %1; %2\n")
      .arg(reasons.join(QLatin1String(", ")), NoWindowRemedy());
}

StartupGuard::StartupGuard() {
  ProtectStandardStreams();
  SuppressQtStartBox(true);
  const std::lock_guard lock(mutex);
  holdPlatformMessages = !DiagnosticsRequested() && !WarningsMayAbort();
  previousHandler = qInstallMessageHandler(StartMessage);
  static const bool registered = [] {
    std::atexit(PassOnWhatWaits);
    previousTerminate = std::set_terminate(TerminateAfterPassingOn);
    return true;
  }();
  (void)registered;
}

StartupGuard::~StartupGuard() { WindowShown(); }

void StartupGuard::WindowShown() {
  if (std::exchange(ended_, true)) return;
  std::vector<WaitingMessage> messages;
  QtMessageHandler handler = nullptr;
  {
    const std::lock_guard lock(mutex);
    qInstallMessageHandler(previousHandler);
    SuppressQtStartBox(false);
    holdPlatformMessages = false;
    handler = previousHandler;
    messages.swap(waiting);
    written.clear();
  }
  if (handler != nullptr) {
    for (const WaitingMessage& message : messages) {
      const QMessageLogContext context(Original(message.file), message.line,
                                       Original(message.function), Original(message.category));
      handler(message.type, context, message.text);
    }
  }
  // Only now: a signal while they were being passed on still writes them.
  const std::lock_guard lock(mutex);
  ForgetForEndingSignal();
}

int StartupGuard::Failed(const Exception& error, const std::string& programPath) {
  WindowShown();
  ShowMessageBox(nullptr,
                 {BoxKind::Error, ApplicationTitle(programPath), DialogText(error.Message())});
  // A start that failed must not report success.
  return 1;
}

}  // namespace dentaku::ui
