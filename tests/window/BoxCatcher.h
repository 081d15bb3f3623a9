#pragma once
// Watches for modal boxes while a test clicks, records what each showed and
// closes it with OK, so that a test never hangs on a box, expected or not.
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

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
  explicit BoxCatcher(const QLineEdit* display);

  // The boxes seen since the last call, oldest first.
  QList<SeenBox> Take();

 private:
  void Poll();

  const QLineEdit* display_;
  QList<SeenBox> seen_;
  QTimer timer_;
};
