#pragma once
// The test classes of a window test program register here; the one main of
// the window tests (main.cpp) runs each of them in the same application.
#include <QTest>
#include <vector>

using WindowTestRun = int (*)(int argc, char** argv);

inline std::vector<WindowTestRun>& WindowTestRuns() {
  static std::vector<WindowTestRun> runs;
  return runs;
}

// Called once per test class, at static initialisation:
//   [[maybe_unused]] const bool kRegistered = RegisterWindowTest<MyTest>();
template <typename Test>
bool RegisterWindowTest() {
  WindowTestRuns().push_back([](int argc, char** argv) {
    Test test;
    return QTest::qExec(&test, argc, argv);
  });
  return true;
}
