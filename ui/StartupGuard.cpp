#include "ui/StartupGuard.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstdlib>
#include <thread>
#include <utility>

#include "ui/Platform.h"

namespace dentaku::ui {
namespace {

// Qt's message handler is a plain function, so what it needs lives here.
QtMessageHandler previousHandler = nullptr;
// Qt tries the platform plugins on the thread that makes the application
// object. Messages of other threads are only passed on.
std::thread::id startingThread;
// What the platform plugins wrote while Qt tried them, for the failure line.
QString pluginMessages;

// The wording matched here and in FailureLine is Qt's own, as Qt 6.4 writes it.
bool IsNoPlatformMessage(QtMsgType type, const QString& message) {
  return type == QtFatalMsg &&
         message.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

// The platform plugins' reports on reaching their window system: their
// logging categories, and the Wayland plugin's report, which has none in Qt 6.4.
bool IsPluginMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg) return false;
  if (context.category != nullptr && qstrncmp(context.category, "qt.qpa.", 7) == 0) return true;
  return message.startsWith(QLatin1String("Failed to create wl_display"));
}

// The first captured part of each match of `pattern` in `text`, in order, once each.
QStringList Named(const QString& text, const QString& pattern) {
  QStringList names;
  const QRegularExpression expression(pattern);
  for (auto match = expression.globalMatch(text); match.hasNext();) {
    const QString name = match.next().captured(1);
    if (!names.contains(name)) names.append(name);
  }
  return names;
}

// The line for a start that reached no window system, ending with a newline:
// the reasons, read from what the platform plugins wrote (`plugins`, a
// message a line), then the remedies. Qt's fatal message (`fatal`) lists the
// plugins Qt has.
QString FailureLine(const QString& plugins, const QString& fatal) {
  QStringList reasons;
  bool notInstalled = false;
  bool noDisplay = false;
  const QString debugHint = qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS")
                                ? QString()
                                : QStringLiteral(" (QT_DEBUG_PLUGINS=1 shows why)");
  for (const QString& name : Named(plugins, QStringLiteral("platform plugin \"([^\"]*)\" in"))) {
    if (plugins.contains(
            QStringLiteral("Could not find the Qt platform plugin \"%1\"").arg(name))) {
      reasons.append(QStringLiteral("Qt has no platform plugin \"%1\" installed").arg(name));
      notInstalled = true;
    } else if (name == QLatin1String("xcb") &&
               plugins.contains(QLatin1String("could not connect to display"))) {
      const QStringList displays =
          Named(plugins, QStringLiteral("could not connect to display ([^\\s]*)"));
      const QString display = displays.isEmpty() ? QString() : displays.first();
      reasons.append(display.isEmpty()
                         ? QStringLiteral("no X display is set (DISPLAY is empty)")
                         : QStringLiteral("no X server answers on display %1").arg(display));
      noDisplay = true;
    } else if (name.startsWith(QLatin1String("wayland")) &&
               plugins.contains(QLatin1String("Failed to create wl_display"))) {
      const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
      reasons.append(QStringLiteral("no Wayland compositor answers on %1").arg(socket));
      noDisplay = true;
    } else {
      reasons.append(
          QStringLiteral("the Qt platform plugin \"%1\" could not start%2").arg(name, debugHint));
    }
  }
  if (reasons.isEmpty()) {
    // The plugins' own messages were switched off.
    reasons.append(QStringLiteral("no Qt platform plugin could start%1").arg(debugHint));
  }
  QStringList remedies;
  if (notInstalled) {
    const QStringList installed =
        Named(fatal, QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
    if (!installed.isEmpty()) {
      remedies.append(QStringLiteral("the installed ones are %1").arg(installed.first()));
    }
  }
  if (noDisplay) remedies.append(QStringLiteral("to run without a screen use: xvfb-run dentaku"));
  QString line =
      QStringLiteral("dentaku: cannot open a window: ") + reasons.join(QLatin1String(", "));
  for (const QString& remedy : remedies) line += QLatin1String("; ") + remedy;
  return line + QLatin1Char('\n');
}

void StartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (std::this_thread::get_id() == startingThread) {
    if (IsNoPlatformMessage(type, message)) {
      // Qt would abort right after this, and no window can come. Leave first,
      // without running the destructors of a half-made application.
      ReportStartFailure(FailureLine(pluginMessages, message));
      std::_Exit(1);
    }
    if (IsPluginMessage(type, context, message)) pluginMessages += message + QLatin1Char('\n');
  }
  previousHandler(type, context, message);
}

}  // namespace

StartupGuard::StartupGuard() {
  SuppressQtStartBox(true);
  startingThread = std::this_thread::get_id();
  pluginMessages.clear();
  previousHandler = qInstallMessageHandler(StartMessage);
}

StartupGuard::~StartupGuard() { WindowSystemReached(); }

void StartupGuard::WindowSystemReached() {
  if (std::exchange(reached_, true)) return;
  qInstallMessageHandler(previousHandler);
  SuppressQtStartBox(false);
  pluginMessages.clear();
}

}  // namespace dentaku::ui
