#pragma once
// The test classes of a window test program register here; the one main of
// the window tests (main.cpp) runs each of them in the same application.
#include <QByteArray>
#include <QDir>
#include <QStringList>
#include <QTest>
#include <vector>

// A registered test class: its name, and how to run it with the given
// arguments (the program's name first).
struct WindowTestRun {
  const char* className;
  int (*run)(const QStringList& arguments);
};

inline std::vector<WindowTestRun>& WindowTestRuns() {
  static std::vector<WindowTestRun> runs;
  return runs;
}

// Runs one test class. With DENTAKU_TEST_RESULTS naming a folder, its results
// also go to CLASS.txt there (Wine loses what a Windows program writes to a
// redirected standard output).
template <typename Test>
int RunWindowTest(const QStringList& programArguments) {
  Test test;
  QStringList arguments = programArguments;
  const QString folder = qEnvironmentVariable("DENTAKU_TEST_RESULTS");
  if (folder.isEmpty()) return QTest::qExec(&test, arguments);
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
  WindowTestRuns().push_back({Test::staticMetaObject.className(), &RunWindowTest<Test>});
  return true;
}
