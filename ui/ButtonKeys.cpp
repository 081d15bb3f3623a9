#include "ui/ButtonKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include "ui/KeyRepeat.h"

namespace {

bool IsPressKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return ||
         key == Qt::Key_Enter;
}

// Shift leaves Space and Return what they are; the other modifiers make
// them a shortcut the keys do not have.
bool PressesTheKey(Qt::KeyboardModifiers modifiers) {
  return (modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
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

void ButtonKeys::ForgetReleasedKeys() {
  for (auto it = down_.begin(); it != down_.end();) {
    // Where the window system cannot be asked, its repeats are marked, and a
    // key still held comes back as a marked repeat.
    if (KeyIsDown(it->scanCode).value_or(false)) {
      ++it;
    } else {
      it = down_.erase(it);
    }
  }
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ApplicationStateChange && watched == QCoreApplication::instance()) {
    // While another program had the keyboard, its releases went there.
    if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() ==
        Qt::ApplicationActive) {
      ForgetReleasedKeys();
    }
    return false;
  }
  if (event->type() == QEvent::WindowActivate) {
    // A release that came while a box was opening went to the window the box
    // blocks, and Qt drops the keys of a blocked window unseen.
    ForgetReleasedKeys();
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!IsPressKey(key->key())) return false;
  return event->type() == QEvent::KeyPress ? Press(watched, key) : Release(watched, key);
}

bool ButtonKeys::ReachesOwner(const Down& held, QObject* watched) {
  // The window sees a key event before the widget it is meant for.
  if (!watched->isWidgetType()) return true;
  // The receiver, or a parent it passed the event on to.
  const QObject* receiver = held.receiver.data();
  for (const QObject* at = receiver; at != nullptr; at = at->parent()) {
    if (at == watched) return true;
  }
  return false;
}

// True when the event is taken here and goes no further.
bool ButtonKeys::Press(QObject* watched, QKeyEvent* key) {
  const bool ours = buttons_.contains(watched);
  const auto held = down_.constFind(key->key());
  if (held != down_.constEnd()) {
    // A repeat goes where the press went and nowhere else. A press of the
    // keys is taken at its first delivery, before it reaches whatever has
    // the focus now. Without a repeat flag another widget would take it
    // for a press of its own.
    if (held->owner == Owner::Other && ReachesOwner(*held, watched)) return false;
    key->accept();
    return true;
  }
  if (qtMarksRepeats_ && key->isAutoRepeat()) {
    // A repeat of a press made before this object was told of it, or
    // forgotten since: it is nobody's press. A box's button would take a
    // Return repeat for a click.
    key->accept();
    return true;
  }
  // A press reaches the window before the widget it is meant for. That
  // widget is the first one to see it: it owns the press.
  if (!ours) {
    if (watched->isWidgetType()) {
      down_.insert(key->key(), {Owner::Other, key->nativeScanCode(), watched});
    }
    return false;
  }
  key->accept();
  const bool presses = PressesTheKey(key->modifiers());
  down_.insert(key->key(), {presses ? Owner::Key : Owner::Nothing, key->nativeScanCode(), {}});
  // The click comes with the press, as a default button's does, so that the
  // releases of a held key need not be told apart. The key is never drawn
  // down: Qt's button sees neither the press nor its release.
  auto* button = static_cast<QAbstractButton*>(watched);
  if (presses && button->isEnabled()) button->click();
  return true;
}

bool ButtonKeys::Release(QObject* watched, QKeyEvent* key) {
  const auto held = down_.constFind(key->key());
  if (held == down_.constEnd()) return false;
  // An owner's release is decided where its receiver is known.
  if (held->owner == Owner::Other && !watched->isWidgetType()) return false;
  const bool passes = held->owner == Owner::Other && ReachesOwner(*held, watched);
  // A marked release is half of a repeat; the key stays down.
  if (!(qtMarksRepeats_ && key->isAutoRepeat())) down_.erase(held);
  if (passes) return false;
  key->accept();
  return true;
}
