#pragma once
// A fresh main window for each test, shown on the offscreen screen, with a
// box catcher watching it. Controls are found by their object names.
#include <QPoint>
#include <QString>
#include <memory>

#include "BoxCatcher.h"
#include "ui/Unit1.h"

class QLineEdit;

class WindowFixture {
 public:
  WindowFixture();
  ~WindowFixture();

  // False when the window never appeared on the screen.
  bool Shown() const { return shown_; }

  TForm1& Form() { return *form_; }
  QWidget* Client() { return form_->centralWidget(); }
  QWidget* Control(const QString& name);
  QString DisplayText();
  BoxCatcher& Boxes() { return *boxes_; }

  // Clicks at `clientPos` through the window, so that whatever lies on top
  // there takes the click, as with a real mouse.
  void ClickAt(QPoint clientPos);
  // Clicks at the middle of the named control's place.
  void Click(const QString& name);
  void ClickAll(const QStringList& names);
  QPoint CentreOf(const QString& name);

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<BoxCatcher> boxes_;
  bool shown_ = false;
};
