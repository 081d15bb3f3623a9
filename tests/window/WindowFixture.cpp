/*
 * Shows one main window and turns control names into mouse clicks on it: a name is looked up among
 * the client area's direct children, becomes the centre of that control, and is clicked through
 * the window.
 */
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace {
std::string ProgramPath() { return QCoreApplication::applicationFilePath().toStdString(); }
}  // namespace

WindowFixture::WindowFixture() : form_(std::make_unique<TForm1>(ProgramPath())) {
  boxes_ = std::make_unique<BoxCatcher>(form_->Edit1);
  form_->show();
  shown_ = QTest::qWaitForWindowExposed(form_.get());
}

WindowFixture::~WindowFixture() = default;

QWidget* WindowFixture::Control(const QString& name) {
  return Client()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

QString WindowFixture::DisplayText() { return form_->Edit1->text(); }

void WindowFixture::ClickAt(QPoint clientPos) {
  // The event goes to the native window, so Qt itself picks the topmost widget; mapTo first turns
  // the client point into a window point.
  QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    Client()->mapTo(form_.get(), clientPos));
}

QPoint WindowFixture::CentreOf(const QString& name) {
  QWidget* control = Control(name);
  // An unknown name gives (-1, -1), outside the client area.
  return control != nullptr ? control->geometry().center() : QPoint(-1, -1);
}

void WindowFixture::Click(const QString& name) { ClickAt(CentreOf(name)); }

void WindowFixture::ClickAll(const QStringList& names) {
  for (const QString& name : names) Click(name);
}
