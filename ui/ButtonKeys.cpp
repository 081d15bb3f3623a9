#include "ui/ButtonKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {

bool IsPressKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return ||
         key == Qt::Key_Enter;
}

}  // namespace

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  auto* key = static_cast<QKeyEvent*>(event);
  if (button == nullptr || !IsPressKey(key->key())) return false;
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  key->accept();
  if (event->type() == QEvent::KeyRelease) {
    if (!key->isAutoRepeat()) {
      releasedKey_ = key->key();
      releasedAt_ = key->timestamp();
    }
    return true;
  }
  // A held key repeats. Qt marks the repeats where it can tell; an X server
  // without detectable auto-repeat sends each as a release and a press of the
  // same instant, which Qt does not always see as one. A real press comes
  // later than the release before it.
  const bool repeat = key->isAutoRepeat() ||
                      (key->key() == releasedKey_ && key->timestamp() != 0 &&
                       key->timestamp() == releasedAt_);
  // The click comes with the press, as a default button's does, so that the
  // releases of a held key need not be told apart.
  if (!repeat && button->isEnabled()) button->click();
  return true;
}
