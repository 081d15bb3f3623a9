/*
 * Readies the process for a window test and then runs it. PrepareWindowTest must come before the
 * QApplication, which picks its platform plugin from the environment as it is constructed.
 */
#include "WindowTestMain.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

#include "core/extended/FloatEnv.h"

void PrepareWindowTest() {
  // Wine keeps every QT_* variable from a Windows program: the tests name
  // them DENTAKU_QT_* instead, and they are set here as QT_*.
  const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : environment.keys()) {
    if (!name.startsWith(QLatin1String("DENTAKU_QT_"))) continue;
    // Dropping the 8 characters of "DENTAKU_" keeps the rest: DENTAKU_QT_SCALE_FACTOR sets
    // QT_SCALE_FACTOR.
    qputenv(name.mid(8).toLatin1().constData(), environment.value(name).toLocal8Bit());
  }
  qputenv("LC_ALL", "C.UTF-8");
  // After the loop, so that a platform given as DENTAKU_QT_QPA_PLATFORM counts as chosen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  dentaku::InitFloatEnv();
}

int ExecWindowTest(QObject& test, int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const QString folder = qEnvironmentVariable("DENTAKU_TEST_RESULTS");
  if (!folder.isEmpty()) {
    const QString file =
        QDir(folder).filePath(QString::fromLatin1(test.metaObject()->className()) + ".txt");
    // A file as the only -o would leave standard output empty; the second, with "-", keeps it.
    arguments << QStringLiteral("-o") << file + QStringLiteral(",txt") << QStringLiteral("-o")
              << QStringLiteral("-,txt");
  }
  return QTest::qExec(&test, arguments);
}
