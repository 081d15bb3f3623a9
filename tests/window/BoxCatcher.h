#pragma once
// Records every box and dialog that opens while a test clicks and closes it
// with OK, so that a test never hangs on a box, expected or not. The close is
// queued from the box's Show event, so it runs first thing in the box's own
// event loop: a storm of clicks that opens thousands of boxes waits on no
// timer, and no box can stay open.
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  const QWidget* owner = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
  QString display;  // the display's text while the box was open
  bool isMessageBox = true;
};

class BoxCatcher : public QObject {
  Q_OBJECT

 public:
  // Watches every window of the application but the one that holds
  // `display`, whose text each record keeps, and its menus and tooltips.
  explicit BoxCatcher(const QLineEdit* display);
  ~BoxCatcher() override;

  // The boxes seen since the last call, oldest first.
  QList<SeenBox> Take();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QLineEdit* display_;
  QList<SeenBox> seen_;
};

// Runs `act` on each message box of the application as it shows, while it is
// open, before the box catcher closes it.
class WhileBoxesOpen : public QObject {
 public:
  explicit WhileBoxesOpen(std::function<void(QMessageBox*)> act);
  ~WhileBoxesOpen() override;
  int Boxes() const { return boxes_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(QMessageBox*)> act_;
  int boxes_ = 0;
};
