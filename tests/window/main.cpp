// Runs the window's tests on the offscreen platform with a pinned locale.
#include <QApplication>

#include "TestRunners.h"
#include "core/FloatEnv.h"

int main(int argc, char* argv[]) {
  qputenv("LC_ALL", "C.UTF-8");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  dentaku::InitFloatEnv();
  QApplication app(argc, argv);
  int failures = 0;
  failures += RunWindowLayoutTest(argc, argv);
  failures += RunWindowClickTest(argc, argv);
  return failures == 0 ? 0 : 1;
}
