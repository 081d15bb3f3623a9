#include "BoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

BoxCatcher::BoxCatcher(const QLineEdit* display) : display_(display) {
  connect(&timer_, &QTimer::timeout, this, &BoxCatcher::Poll);
  timer_.start(10);
}

QList<SeenBox> BoxCatcher::Take() { return std::exchange(seen_, {}); }

void BoxCatcher::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  SeenBox seen;
  seen.caption = modal->windowTitle();
  seen.owner = modal->parentWidget();
  seen.modality = modal->windowModality();
  seen.display = display_->text();
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (box == nullptr) {
    seen.isMessageBox = false;
    seen_.append(seen);
    modal->close();
    return;
  }
  seen.text = box->text();
  seen.icon = box->icon();
  seen.buttons = box->standardButtons();
  seen_.append(seen);
  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    box->done(0);
  }
}
