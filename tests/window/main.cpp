// The main of every window test program: the offscreen platform unless the
// caller chose one, a pinned locale, the calculator's floating-point
// environment, and then each test class that the program registered, with
// Qt Test's arguments. An argument CLASS:: runs that class alone, and
// CLASS::FUNCTION (or CLASS::FUNCTION:TAG) that function of it: the classes
// that no such argument names are left out. A bare FUNCTION goes to every
// class, as Qt Test takes it, and a class without it fails.
#include <QApplication>
#include <QMap>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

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
  // The arguments that Qt left, the functions chosen by class apart.
  QStringList common;
  QMap<QString, QStringList> chosen;
  const QRegularExpression classFunction(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)::(.*)$"));
  for (int i = 0; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    const QRegularExpressionMatch match = classFunction.match(argument);
    if (i == 0 || !match.hasMatch()) {
      common.append(argument);
      continue;
    }
    QStringList& functions = chosen[match.captured(1)];
    if (!match.captured(2).isEmpty()) functions.append(match.captured(2));
  }
  for (const QString& name : chosen.keys()) {
    bool known = false;
    for (const WindowTestRun& run : WindowTestRuns()) known |= name == QLatin1String(run.className);
    if (!known) {
      qCritical("no test class %s in this program", qPrintable(name));
      return 1;
    }
  }
  int failures = 0;
  for (const WindowTestRun& run : WindowTestRuns()) {
    const QString name = QLatin1String(run.className);
    if (!chosen.isEmpty() && !chosen.contains(name)) continue;
    failures += run.run(common + chosen.value(name));
  }
  return failures == 0 ? 0 : 1;
}
