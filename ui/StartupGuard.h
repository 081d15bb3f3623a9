#pragma once
// The start of the program up to its window. When Qt can reach no window
// system it gives up with a fatal message and aborts; the guard turns that
// into one line on standard error and exit status 1, whatever platform,
// display or Qt option was chosen. What Qt and its plugins write while
// starting is held back, and passed on once the window is up.
#include <QString>

namespace startup {

// Before the application object is created.
void Begin();
// Once the main window is shown: passes on what was held and lets Qt's
// messages through again.
void End();

// The line for a start that found no window system, from what Qt and its
// plugins wrote while trying. Ends with a newline.
QString FailureLine(const QString& written);

}  // namespace startup
