#pragma once
// The base of the window test classes: every test function gets a fresh main
// window (WindowFixture), and must leave no box it did not take and no window
// open. A class keeps only its own test functions and helpers.
#include <QObject>
#include <memory>

#include "WindowFixture.h"

class WindowTest : public QObject {
  Q_OBJECT

 protected:
  WindowFixture& Window() { return *fixture_; }
  // Runs first in each test function's set-up, before its window opens, for
  // what a class checks over the whole function (QTest::failOnWarning).
  virtual void BeforeWindow() {}

 private slots:
  void init();
  void cleanup();

 private:
  std::unique_ptr<WindowFixture> fixture_;
};
