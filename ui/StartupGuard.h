#pragma once
// The start of the program up to its window, as one object that lives from
// before the application object until the window shows. A start fails in one
// of two ways, and both end here with status 1 and a report the user sees:
// - Qt can reach no window system: it gives up with a fatal message and
//   aborts; the guard turns that into one line on standard error (and a box
//   where nobody reads standard error), whatever platform, display or Qt
//   option was chosen;
// - an error of the calculator escapes the making of the window: Failed()
//   shows it in the error dialog.
//
// Every other message passes on as it comes, so that a start that crashes or
// hangs still shows why. Only the platform plugins' own warnings (categories
// "qt.qpa.*"), which the one line stands for, wait for the window; they are
// passed on once it shows, or as Qt would have written them when the start
// ends another way first (an exit, an uncaught exception, a signal). Where a
// developer asked Qt for its diagnostics (QT_DEBUG_PLUGINS, QT_LOGGING_RULES,
// QT_LOGGING_CONF) or for warnings that abort (QT_FATAL_WARNINGS,
// QT_FATAL_CRITICALS) nothing waits.
#include <QString>
#include <string>

namespace dentaku {
class Exception;
}

namespace dentaku::ui {

class StartupGuard {
 public:
  // Before the application object is created; one guard at a time.
  StartupGuard();
  // A start that ends before its window passes on what waited here.
  ~StartupGuard();
  StartupGuard(const StartupGuard&) = delete;
  StartupGuard& operator=(const StartupGuard&) = delete;

  // Once the main window is shown: passes on what waited and gives Qt's
  // messages back to the handler they had before.
  void WindowShown();

  // An error of the calculator that escaped the making of the window
  // (`programPath` names the program file, for the dialog's caption): passes
  // on what waited, shows the error dialog and returns the program's status.
  int Failed(const Exception& error, const std::string& programPath);

  // The line for a start that found no window system, from what Qt and its
  // plugins wrote while trying. Ends with a newline.
  static QString FailureLine(const QString& written);

 private:
  bool ended_ = false;
};

}  // namespace dentaku::ui
