#include "ui/Dialogs.h"

#include <QMessageBox>

void ShowMessageBox(QWidget* mainWindow, const dentaku::MessageBox& box) {
  QMessageBox::Icon icon = QMessageBox::Critical;
  QWidget* owner = mainWindow;
  Qt::WindowModality modality = Qt::ApplicationModal;
  switch (box.kind) {
    case dentaku::BoxKind::Error:
      // Blocks every window of the program; centred over the main window.
      break;
    case dentaku::BoxKind::Math:
      owner = nullptr;  // the maths library knows no window
      break;
    case dentaku::BoxKind::Refusal:
      icon = QMessageBox::NoIcon;
      modality = Qt::WindowModal;
      break;
  }
  QMessageBox dialog(icon, QString::fromUtf8(box.caption), QString::fromUtf8(box.text),
                     QMessageBox::Ok, owner);
  dialog.setTextFormat(Qt::PlainText);
  dialog.setWindowModality(modality);
  if (box.kind == dentaku::BoxKind::Math) {
    // Without an owner the box could open behind the main window.
    QMetaObject::invokeMethod(
        &dialog, [&dialog] {
          dialog.raise();
          dialog.activateWindow();
        },
        Qt::QueuedConnection);
  }
  dialog.exec();
}
