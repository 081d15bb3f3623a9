#include "BoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <utility>

namespace {

void CloseBox(QWidget* window) {
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
      return;
    }
  }
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->reject();
    return;
  }
  window->close();
}

// Menus and tooltips open as windows of their own, but belong to the window
// that opened them.
bool IsPopup(const QWidget* window) {
  const Qt::WindowType type = window->windowType();
  return type == Qt::Popup || type == Qt::ToolTip;
}

}  // namespace

BoxCatcher::BoxCatcher(const QLineEdit* display) : display_(display) {
  qApp->installEventFilter(this);
}

BoxCatcher::~BoxCatcher() { qApp->removeEventFilter(this); }

QList<SeenBox> BoxCatcher::Take() { return std::exchange(seen_, {}); }

bool BoxCatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
  auto* window = static_cast<QWidget*>(watched);
  if (!window->isWindow() || window == display_->window() || IsPopup(window)) return false;

  SeenBox seen;
  seen.caption = window->windowTitle();
  seen.owner = window->parentWidget();
  seen.modality = window->windowModality();
  seen.display = display_->text();
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
  } else {
    seen.isMessageBox = false;
  }
  seen_.append(seen);
  // Closing inside show() would leave exec() to enter its loop afterwards and
  // wait for ever; queued, the close ends that loop. Dropped if the window
  // is gone by then.
  QMetaObject::invokeMethod(
      window, [window] { CloseBox(window); }, Qt::QueuedConnection);
  return false;
}

WhileBoxesOpen::WhileBoxesOpen(std::function<void(QMessageBox*)> act) : act_(std::move(act)) {
  // Installed after the box catcher, so asked first.
  qApp->installEventFilter(this);
}

WhileBoxesOpen::~WhileBoxesOpen() { qApp->removeEventFilter(this); }

bool WhileBoxesOpen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  if (auto* box = qobject_cast<QMessageBox*>(watched)) {
    ++boxes_;
    act_(box);
  }
  return false;
}
