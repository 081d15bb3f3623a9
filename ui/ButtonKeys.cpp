#include "ui/ButtonKeys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

#include "ui/KeyRepeat.h"

namespace {

bool IsPressKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return ||
         key == Qt::Key_Enter;
}

}  // namespace

ButtonKeys::ButtonKeys(QObject* parent)
    : QObject(parent), qtMarksRepeats_(!RequestDetectableAutoRepeat()) {
  // Every key event of the program, to see each release wherever it goes.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

void ButtonKeys::Watch(QAbstractButton* button) {
  buttons_.insert(button);
  connect(button, &QObject::destroyed, this, [this](QObject* gone) { buttons_.remove(gone); });
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ApplicationStateChange &&
      QCoreApplication::instance() != nullptr && watched == QCoreApplication::instance()) {
    // While another program has the keyboard, the releases go there: whatever
    // comes back is a new press.
    if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
        Qt::ApplicationActive) {
      down_.clear();
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!IsPressKey(key->key())) return false;
  const bool marked = qtMarksRepeats_ && key->isAutoRepeat();
  const bool ours = buttons_.contains(watched) &&
                    (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (event->type() == QEvent::KeyRelease) {
    // A marked release is half of a repeat; the key stays down.
    if (!marked) down_.remove(key->key());
    if (!ours) return false;
    key->accept();
    return true;
  }
  // A press reaches the window before the focused widget: only the press
  // that is on its way to one of the keys counts, once.
  if (!ours) return false;
  key->accept();
  const bool repeat = marked || down_.contains(key->key());
  down_.insert(key->key());
  // The click comes with the press, as a default button's does, so that the
  // releases of a held key need not be told apart.
  auto* button = static_cast<QAbstractButton*>(watched);
  if (!repeat && button->isEnabled()) button->click();
  return true;
}
