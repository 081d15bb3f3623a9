#pragma once
// The keyboard on the keys: Space, Return and keypad Enter press the focused
// key, once per press however long the key is held.
#include <QObject>

class ButtonKeys : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The last release of a press key, to know the repeats of a held key that
  // come unmarked.
  int releasedKey_ = 0;
  quint64 releasedAt_ = 0;
};
