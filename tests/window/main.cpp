// The main of every window test program: the offscreen platform unless the
// caller chose one, a pinned locale, the calculator's floating-point
// environment, and then each test class that the program registered.
#include <QApplication>
#include <QProcessEnvironment>

#include "TestRunners.h"
#include "core/extended/FloatEnv.h"

namespace {

// Wine keeps every QT_* variable from a Windows program: the tests name them
// DENTAKU_QT_* instead, and they are set here as QT_*.
void TakeQtVariables() {
  const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : environment.keys()) {
    if (!name.startsWith(QLatin1String("DENTAKU_QT_"))) continue;
    qputenv(name.mid(8).toLatin1().constData(), environment.value(name).toLocal8Bit());
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  TakeQtVariables();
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
