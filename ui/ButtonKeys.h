#pragma once
// The keyboard on the keys: Space, Return and keypad Enter press the focused
// key, once per press however long the key is held, and every separate press
// counts however fast the presses come.
#include <QObject>
#include <QSet>

class QAbstractButton;

class ButtonKeys : public QObject {
  Q_OBJECT

 public:
  explicit ButtonKeys(QObject* parent = nullptr);

  // Lets the keyboard press `button`.
  void Watch(QAbstractButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The keys this object presses.
  QSet<QObject*> buttons_;
  // Press keys that are down: a press of one of them is a held key's repeat.
  // Releases are watched wherever they go (a field, a box), so that a key
  // stays down when the focus moves while it is held.
  QSet<int> down_;
  // Whether Qt's auto-repeat flag can be believed. Not where the window
  // system was asked to leave out the releases of repeats: Qt's X11 plugin
  // also marks a real press that follows a release in the same millisecond.
  bool qtMarksRepeats_ = true;
};
