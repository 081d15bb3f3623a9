// The least a Qt Widgets program must do to show a window like the
// calculator's: a main window with the same client size, menu bar and place,
// and no controls. Its start-up time and memory are the floor.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "ui/WindowGeometry.h"

using namespace dentaku::ui;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare_window"));
  auto* client = new QWidget(&window);
  client->setFixedSize(kClientWidth, kClientHeight);
  window.setCentralWidget(client);
  QMenuBar* menuBar = window.menuBar();
  menuBar->setNativeMenuBar(false);
  QMenu* file = menuBar->addMenu(QStringLiteral("ファイル"));
  QObject::connect(file->addAction(QStringLiteral("終了")), &QAction::triggered, &window,
                   &QWidget::close);
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  window.move(kWindowLeft, kWindowTop);
  window.show();
  return QApplication::exec();
}
