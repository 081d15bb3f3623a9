#pragma once
// The test classes of a window test program register here; the one main of
// the window tests (main.cpp) runs each of them in the same application.
#include <QByteArray>
#include <QDir>
#include <QTest>
#include <vector>

using WindowTestRun = int (*)(int argc, char** argv);

inline std::vector<WindowTestRun>& WindowTestRuns() {
  static std::vector<WindowTestRun> runs;
  return runs;
}

// Runs one test class. With DENTAKU_TEST_RESULTS naming a folder, its results
// also go to CLASS.txt there (Wine loses what a Windows program writes to a
// redirected standard output).
template <typename Test>
int RunWindowTest(int argc, char** argv) {
  Test test;
  const QString folder = qEnvironmentVariable("DENTAKU_TEST_RESULTS");
  if (folder.isEmpty()) return QTest::qExec(&test, argc, argv);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const QString file =
      QDir(folder).filePath(QString::fromLatin1(test.metaObject()->className()) + ".txt");
  arguments << QStringLiteral("-o") << file + QStringLiteral(",txt") << QStringLiteral("-o")
            << QStringLiteral("-,txt");
  return QTest::qExec(&test, arguments);
}

// Called once per test class, at static initialisation:
//   [[maybe_unused]] const bool kRegistered = RegisterWindowTest<MyTest>();
template <typename Test>
bool RegisterWindowTest() {
  WindowTestRuns().push_back(&RunWindowTest<Test>);
  return true;
}
