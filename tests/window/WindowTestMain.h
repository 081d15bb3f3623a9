#pragma once
// The main of a window test program, which holds one test class, as
// QTEST_MAIN would make it, after the set-up every window test needs:
//   int main(int argc, char* argv[]) { return RunWindowTest<MyTest>(argc, argv); }
#include <QApplication>
#include <QObject>

// Sets what comes before the application object: the variables Wine kept
// back, a pinned locale, the offscreen platform unless the caller chose one,
// and the calculator's floating-point environment.
void PrepareWindowTest();

// Runs the test functions of `test` with Qt Test's arguments. With
// DENTAKU_TEST_RESULTS naming a folder, the results also go to CLASS.txt
// there: Wine loses what a Windows program writes to a redirected standard
// output.
int ExecWindowTest(QObject& test, int argc, char* argv[]);

template <typename Test>
int RunWindowTest(int argc, char* argv[]) {
  PrepareWindowTest();
  QApplication app(argc, argv);
  Test test;
  return ExecWindowTest(test, argc, argv);
}
