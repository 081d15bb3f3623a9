#include "ui/Dialogs.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

int CaptionFitWidth(const QString& caption, const QStyle* style) {
  // Window managers draw titles in bold more often than not.
  QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  // The frame's icon and its minimise, maximise and close buttons, each about
  // as wide as the title bar is high, and the frame's margins.
  const int barHeight =
      std::max(style->pixelMetric(QStyle::PM_TitleBarHeight), metrics.height() + 10);
  return metrics.horizontalAdvance(caption) + 4 * barHeight + 2 * metrics.averageCharWidth() + 16;
}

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
  // A message box sizes itself to its text; a short text under a long caption
  // would leave a window manager to shorten the caption. A spacer across the
  // box's grid holds it wide enough, as QMessageBox fixes its size from the
  // grid's minimum.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    const int width = CaptionFitWidth(dialog.windowTitle(), dialog.style());
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  dialog.setWindowModality(modality);
  if (box.kind == dentaku::BoxKind::Math) {
    // Without an owner the box could open behind the main window.
    QMetaObject::invokeMethod(
        &dialog,
        [&dialog] {
          dialog.raise();
          dialog.activateWindow();
        },
        Qt::QueuedConnection);
  }
  dialog.exec();
}
