// The main of every window test program: the offscreen platform unless the
// caller chose one, a pinned locale, the calculator's floating-point
// environment, and then each test class that the program registered.
#include <QApplication>

#include "TestRunners.h"
#include "core/FloatEnv.h"

int main(int argc, char* argv[]) {
  qputenv("LC_ALL", "C.UTF-8");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  dentaku::InitFloatEnv();
  QApplication app(argc, argv);
  if (WindowTestRuns().empty()) {
    qCritical("no test class registered");
    return 1;
  }
  int failures = 0;
  for (WindowTestRun run : WindowTestRuns()) failures += run(argc, argv);
  return failures == 0 ? 0 : 1;
}
