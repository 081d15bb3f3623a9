#pragma once
// The keyboard on the keys: Space, Return and keypad Enter press the focused
// key, once per press however long the key is held, and every separate press
// counts however fast the presses come. Whose press it is, is decided once,
// when the key goes down: a press of the focused key (alone or with Shift),
// nothing at all (with Ctrl, Alt or Meta), or another widget's (a box's
// button, a field); its repeats and its release go the same way, wherever
// the focus has moved meanwhile.
#include <QHash>
#include <QObject>
#include <QSet>

class QAbstractButton;
class QKeyEvent;

class ButtonKeys : public QObject {
  Q_OBJECT

 public:
  explicit ButtonKeys(QObject* parent = nullptr);

  // Lets the keyboard press `button`.
  void Watch(QAbstractButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Owner {
    Key,      // pressed one of the keys
    Nothing,  // on a key, but with a modifier that makes it no press
    Other,    // went to another widget, which handles it as its own
  };
  struct Down {
    Owner owner;
    quint32 scanCode;  // the window system's code, to ask whether still down
  };

  bool Press(QObject* watched, QKeyEvent* key);
  bool Release(QKeyEvent* key);
  // After the program had lost the keyboard, or a window of it was
  // activated: a key released meanwhile, unseen, is up.
  void ForgetReleasedKeys();

  // The keys this object presses.
  QSet<QObject*> buttons_;
  // Press keys that are down, by Qt key code: a press of one of them is a
  // held key's repeat. Releases are watched wherever they go.
  QHash<int, Down> down_;
  // Whether Qt's auto-repeat flag can be believed. Not where the window
  // system was asked to leave out the releases of repeats: Qt's X11 plugin
  // also marks a real press that follows a release in the same millisecond.
  bool qtMarksRepeats_ = true;
};
