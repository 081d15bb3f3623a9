#pragma once
// The start of the program up to its window. When Qt can reach no window
// system it gives up with a fatal message and aborts; the guard turns that
// into one line on standard error and exit status 1, whatever platform,
// display or Qt option was chosen.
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

namespace startup {

// Before the application object is created.
void Begin();
// Once the main window is shown: passes on what waited and gives Qt's
// messages back to the handler they had before.
void End();

// The line for a start that found no window system, from what Qt and its
// plugins wrote while trying. Ends with a newline.
QString FailureLine(const QString& written);

}  // namespace startup
