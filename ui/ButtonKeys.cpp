#include "ui/ButtonKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include "ui/KeyRepeat.h"

namespace {

bool IsPressKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return ||
         key == Qt::Key_Enter;
}

}  // namespace

ButtonKeys::ButtonKeys(QObject* parent)
    : QObject(parent), qtMarksRepeats_(!RequestDetectableAutoRepeat()) {}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // The releases of keys held now may go elsewhere (a box, another
    // program): whatever comes back is a new press.
    down_.clear();
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  auto* key = static_cast<QKeyEvent*>(event);
  if (button == nullptr || !IsPressKey(key->key())) return false;
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  key->accept();
  const bool marked = qtMarksRepeats_ && key->isAutoRepeat();
  if (event->type() == QEvent::KeyRelease) {
    // A marked release is half of a repeat; the key stays down.
    if (!marked) down_.remove(key->key());
    return true;
  }
  const bool repeat = marked || down_.contains(key->key());
  down_.insert(key->key());
  // The click comes with the press, as a default button's does, so that the
  // releases of a held key need not be told apart.
  if (!repeat && button->isEnabled()) button->click();
  return true;
}
