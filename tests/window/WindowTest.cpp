/*
 * Opens a window before each test, then afterwards checks untaken boxes while the fixture lives
 * and visible windows once it is gone.
 */
#include "WindowTest.h"

#include <QApplication>
#include <QTest>

void WindowTest::init() {
  BeforeWindow();
  fixture_ = std::make_unique<WindowFixture>();
  QVERIFY(fixture_->Shown());
}

void WindowTest::cleanup() {
  QVERIFY2(fixture_->Boxes().Take().isEmpty(), "a box opened unexpectedly");
  fixture_.reset();
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    QVERIFY2(!window->isVisible(), qPrintable("left open: " + window->objectName()));
  }
}
