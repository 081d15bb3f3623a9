#pragma once
// Space, Return and keypad Enter press the focused key once per press.
//
// A held key counts once, however long it repeats. Every separate press
// counts, however fast the presses come. Whose press it is, is decided when
// the key goes down. It is a press of the focused key when it comes alone or
// with Shift. It is no press at all with Ctrl, Alt or Meta. Otherwise it
// belongs to the widget that received it: a box's button, a field, a menu.
// Its repeats and its release go to that same owner and to nothing else,
// wherever the focus has moved meanwhile.
#include <QHash>
#include <QObject>
#include <QPointer>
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
    // For Owner::Other: the widget that received the press. Null once gone.
    QPointer<QObject> receiver;
  };

  bool Press(QObject* watched, QKeyEvent* key);
  bool Release(QObject* watched, QKeyEvent* key);
  // Whether an event of a held key, now delivered to `watched`, goes on to
  // the owner of its press. Decided at the first widget that receives it.
  static bool ReachesOwner(const Down& held, QObject* watched);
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
