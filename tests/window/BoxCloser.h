#pragma once
// Closes every box as soon as it shows and records what it showed. The close
// is queued from the box's Show event, so it runs first thing in the box's own
// event loop: a storm of clicks that opens thousands of boxes waits on no
// timer, and no box can stay open.
#include <QList>
#include <QObject>

#include "BoxCatcher.h"

class QLineEdit;

class BoxCloser : public QObject {
  Q_OBJECT

 public:
  // Watches every window of the application except the one that holds
  // `display`, whose text each record keeps.
  explicit BoxCloser(const QLineEdit* display);
  ~BoxCloser() override;

  // The boxes seen since the last call, oldest first.
  QList<SeenBox> Take();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QLineEdit* display_;
  QList<SeenBox> seen_;
};
