// The calculator's window without the calculator: the same controls, built
// from the same design (ui/FormDesign.h), with their captions, places, fonts
// and focus order, and the same menu, in a plain Qt main window. Nothing
// else: no calculator, font check, announcer, key handler, start-up guard,
// caption style or icon. Its start-up is the floor for drawing this window;
// the calculator's time above it is the program's own work.
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <vector>

#include "ui/CalculatorFont.h"
#include "ui/FormDesign.h"
#include "ui/WindowGeometry.h"

using namespace dentaku::ui;
using dentaku::Control;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("same_controls"));
  auto* client = new QWidget(&window);
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setBackgroundRole(QPalette::Button);
  client->setAutoFillBackground(true);
  client->setFont(CalculatorFont(kCalculatorFontPixels));

  std::array<QWidget*, std::size(kControls)> widgets{};
  std::array<QPushButton*, dentaku::kControlCount> keys{};
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    const ControlDesign& design = kControls[i];
    if (design.isField) {
      auto* field = new QLineEdit(QStringLiteral("0"), client);
      field->setReadOnly(true);
      widgets[i] = field;
    } else {
      const std::string_view caption = dentaku::ControlCaption(design.control);
      auto* key = new QPushButton(
          QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), client);
      keys[static_cast<int>(design.control)] = key;
      widgets[i] = key;
    }
    widgets[i]->setGeometry(design.left, design.top, design.width, design.height);
  }
  for (const auto& [overlay, pixels] :
       {std::pair{Control::ButtonErrorClr, kOverlayErrorClrFontPixels},
        std::pair{Control::Button12, kOverlay12FontPixels}}) {
    keys[static_cast<int>(overlay)]->setFont(CalculatorFont(pixels));
    keys[static_cast<int>(overlay)]->hide();
  }
  window.setCentralWidget(client);

  QMenuBar* menuBar = window.menuBar();
  menuBar->setNativeMenuBar(false);
  QMenu* file = menuBar->addMenu(QStringLiteral("ファイル"));
  QObject::connect(file->addAction(QStringLiteral("終了")), &QAction::triggered, &window,
                   &QWidget::close);

  // The same focus order, so that the same key has the focus at start.
  std::vector<std::size_t> order(std::size(kControls));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
    return kControls[a].tabOrder < kControls[b].tabOrder;
  });
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(widgets[order[i - 1]], widgets[order[i]]);
  }

  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  window.move(kWindowLeft, kWindowTop);
  window.show();
  return QApplication::exec();
}
