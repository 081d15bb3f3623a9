// The form's design: every control with its place, size, caption, spoken
// name and place in the focus order, the menu, and the focus order. The
// keys' names, captions and what they run come from the core's list of
// controls; this table adds what only the window knows.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <limits>
#include <vector>

#include "ui/ButtonKeys.h"
#include "ui/CalculatorFont.h"
#include "ui/CaptionRoomStyle.h"
#include "ui/FocusByPlace.h"
#include "ui/Unit1.h"
#include "ui/WindowGeometry.h"

namespace {

using dentaku::Control;

struct ControlDesign {
  Control control;               // a key's control (for a field: unused)
  const char* fieldName;         // set for an edit field
  QPushButton* TForm1::*button;  // set for a key
  void (TForm1::*click)();       // a key's click handler
  QLineEdit* TForm1::*edit;      // set for an edit field
  QRect geometry;
  int tabOrder;  // its place in the focus order, from 0
  // The name assistive technology reads, in words, where the caption is a
  // sign a speech engine cannot say or does not tell the keys apart; null
  // where the caption says it.
  const char* spokenName;
};

constexpr ControlDesign Key(Control control, QPushButton* TForm1::*button, void (TForm1::*click)(),
                            int left, int top, int width, int height, int tabOrder,
                            const char* spokenName = nullptr) {
  return {control,  nullptr,   button, click, nullptr, QRect(left, top, width, height),
          tabOrder, spokenName};
}

constexpr ControlDesign Field(const char* name, QLineEdit* TForm1::*edit, int left, int top,
                              int width, int height, int tabOrder, const char* spokenName) {
  return {Control{}, name,      nullptr, nullptr, edit, QRect(left, top, width, height),
          tabOrder,  spokenName};
}

// In creation order, which is also the stacking order.
const ControlDesign kControls[] = {
    Key(Control::ButtonClear, &TForm1::ButtonClear, &TForm1::ButtonClearClick, 200, 160, 65, 25, 47,
        "クリア"),
    Key(Control::Button1, &TForm1::Button1, &TForm1::Button1Click, 0, 96, 41, 25, 0),
    Key(Control::Button2, &TForm1::Button2, &TForm1::Button2Click, 48, 96, 41, 25, 1),
    Key(Control::Button3, &TForm1::Button3, &TForm1::Button3Click, 96, 96, 41, 25, 2),
    Key(Control::Button4, &TForm1::Button4, &TForm1::Button4Click, 0, 64, 41, 25, 3),
    Key(Control::Button5, &TForm1::Button5, &TForm1::Button5Click, 48, 64, 41, 25, 4),
    Key(Control::Button6, &TForm1::Button6, &TForm1::Button6Click, 96, 64, 41, 25, 5),
    Key(Control::Button7, &TForm1::Button7, &TForm1::Button7Click, 0, 32, 41, 25, 6),
    Key(Control::Button8, &TForm1::Button8, &TForm1::Button8Click, 48, 32, 41, 25, 7),
    Key(Control::Button9, &TForm1::Button9, &TForm1::Button9Click, 96, 32, 41, 25, 8),
    Key(Control::Button0, &TForm1::Button0, &TForm1::Button0Click, 0, 128, 41, 25, 9),
    Field("Edit1", &TForm1::Edit1, 0, 0, 249, 24, 10, "表示"),
    Key(Control::ButtonEq, &TForm1::ButtonEq, &TForm1::ButtonEqClick, 0, 160, 185, 25, 11,
        "イコール"),
    Key(Control::ButtonPlus, &TForm1::ButtonPlus, &TForm1::ButtonPlusClick, 144, 128, 41, 25, 12,
        "プラス"),
    Key(Control::ButtonAllClear, &TForm1::ButtonAllClear, &TForm1::ButtonAllClearClick, 200, 128,
        65, 25, 13, "オールクリア"),
    Key(Control::ButtonMinus, &TForm1::ButtonMinus, &TForm1::ButtonMinusClick, 144, 96, 41, 25, 14,
        "マイナス"),
    Key(Control::ButtonKakeru, &TForm1::ButtonKakeru, &TForm1::ButtonKakeruClick, 144, 64, 41, 25,
        15, "かける"),
    Key(Control::ButtonWaru, &TForm1::ButtonWaru, &TForm1::ButtonWaruClick, 144, 32, 41, 25, 16,
        "わる"),
    Key(Control::ButtonDot, &TForm1::ButtonDot, &TForm1::ButtonDotClick, 48, 128, 41, 25, 17,
        "小数点"),
    Key(Control::ButtonMinPlus, &TForm1::ButtonMinPlus, &TForm1::ButtonMinPlusClick, 96, 128, 41,
        25, 18, "符号反転"),
    Key(Control::ButtonSqrt, &TForm1::ButtonSqrt, &TForm1::ButtonSqrtClick, 200, 32, 41, 25, 19,
        "ルート"),
    Key(Control::ButtonShisu, &TForm1::ButtonShisu, &TForm1::ButtonShisuClick, 200, 64, 41, 25, 20,
        "eのx乗"),
    Key(Control::ButtonPI, &TForm1::ButtonPI, &TForm1::ButtonPIClick, 200, 96, 41, 25, 21,
        "円周率"),
    Field("EditMemA", &TForm1::EditMemA, 352, 0, 265, 24, 22, "メモリA"),
    Key(Control::ButtonM_AClr, &TForm1::ButtonM_AClr, &TForm1::ButtonM_AClrClick, 616, 0, 57, 25,
        23, "メモリAをクリア"),
    Key(Control::ButtonMemAR, &TForm1::ButtonMemAR, &TForm1::ButtonMemARClick, 288, 0, 25, 25, 24,
        "メモリAを呼び出す"),
    Field("EditMemB", &TForm1::EditMemB, 352, 32, 265, 24, 25, "メモリB"),
    Key(Control::ButtonM_BClr, &TForm1::ButtonM_BClr, &TForm1::ButtonM_BClrClick, 616, 32, 57, 25,
        26, "メモリBをクリア"),
    Key(Control::ButtonM_A, &TForm1::ButtonM_A, &TForm1::ButtonM_AClick, 328, 0, 25, 25, 27,
        "メモリAに記憶"),
    Key(Control::ButtonM_B, &TForm1::ButtonM_B, &TForm1::ButtonM_BClick, 328, 32, 25, 25, 28,
        "メモリBに記憶"),
    Key(Control::ButtonMemBR, &TForm1::ButtonMemBR, &TForm1::ButtonMemBRClick, 288, 32, 25, 25, 29,
        "メモリBを呼び出す"),
    Key(Control::ButtonMemCR, &TForm1::ButtonMemCR, &TForm1::ButtonMemCRClick, 288, 64, 25, 25, 30,
        "メモリCを呼び出す"),
    Key(Control::ButtonMemDR, &TForm1::ButtonMemDR, &TForm1::ButtonMemDRClick, 288, 96, 25, 25, 31,
        "メモリDを呼び出す"),
    Key(Control::ButtonMemER, &TForm1::ButtonMemER, &TForm1::ButtonMemERClick, 288, 128, 25, 25, 32,
        "メモリEを呼び出す"),
    Key(Control::Button11, &TForm1::Button11, &TForm1::Button11Click, 288, 160, 25, 25, 33,
        "メモリFを呼び出す"),
    Key(Control::ButtonM_C, &TForm1::ButtonM_C, &TForm1::ButtonM_CClick, 328, 64, 25, 25, 34,
        "メモリCに記憶"),
    Key(Control::ButtonM_D, &TForm1::ButtonM_D, &TForm1::ButtonM_DClick, 328, 96, 25, 25, 35,
        "メモリDに記憶"),
    Key(Control::ButtonM_E, &TForm1::ButtonM_E, &TForm1::ButtonM_EClick, 328, 128, 25, 25, 36,
        "メモリEに記憶"),
    Key(Control::ButtonM_F, &TForm1::ButtonM_F, &TForm1::ButtonM_FClick, 328, 160, 25, 25, 37,
        "メモリFに記憶"),
    Field("EditMemC", &TForm1::EditMemC, 352, 64, 265, 24, 38, "メモリC"),
    Field("EditMemD", &TForm1::EditMemD, 352, 96, 265, 24, 39, "メモリD"),
    Field("EditMemE", &TForm1::EditMemE, 352, 128, 265, 24, 40, "メモリE"),
    Field("EditMemF", &TForm1::EditMemF, 352, 160, 265, 24, 41, "メモリF"),
    Key(Control::ButtonM_CClr, &TForm1::ButtonM_CClr, &TForm1::ButtonM_CClrClick, 616, 64, 57, 25,
        42, "メモリCをクリア"),
    Key(Control::ButtonM_DClr, &TForm1::ButtonM_DClr, &TForm1::ButtonM_DClrClick, 616, 96, 57, 25,
        43, "メモリDをクリア"),
    Key(Control::ButtonM_EClr, &TForm1::ButtonM_EClr, &TForm1::ButtonM_EClrClick, 616, 128, 57, 25,
        44, "メモリEをクリア"),
    Key(Control::ButtonM_FClr, &TForm1::ButtonM_FClr, &TForm1::ButtonM_FClrClick, 616, 160, 57, 25,
        45, "メモリFをクリア"),
    Key(Control::ButtonErrorClr, &TForm1::ButtonErrorClr, &TForm1::ButtonErrorClrClick, 0, 0, 673,
        185, 46, "エラー表示：０で割れないエラー（クリックでリセット）"),
    Key(Control::Button12, &TForm1::Button12, &TForm1::Button12Click, 0, 0, 673, 185, 48,
        "エラー表示：不明なエラー（クリックでリセット）"),
};

QPushButton* CreateKey(Control control, QWidget* client, ButtonKeys* keys, QStyle* style) {
  const std::string_view caption = dentaku::ControlCaption(control);
  auto* button = new QPushButton(
      QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), client);
  keys->Watch(button);
  button->setStyle(style);
  // No key is a default button: Enter must not press a key the user did not
  // focus.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QLineEdit* CreateField(QWidget* client) {
  auto* field = new QLineEdit(QStringLiteral("0"), client);
  field->setReadOnly(true);
  // The program sets no limit on a text's length.
  field->setMaxLength(std::numeric_limits<int>::max());
  field->setCursor(Qt::IBeamCursor);
  field->setLayoutDirection(Qt::LeftToRight);
  return field;
}

}  // namespace

void TForm1::CreateControls(QWidget* client) {
  client->setFont(CalculatorFont(dentaku::ui::kCalculatorFontPixels));
  auto* keys = new ButtonKeys(this);
  auto* captionStyle = new CaptionRoomStyle;
  captionStyle->setParent(this);
  for (const ControlDesign& design : kControls) {
    QWidget* widget = nullptr;
    if (design.button != nullptr) {
      QPushButton* button = CreateKey(design.control, client, keys, captionStyle);
      this->*design.button = button;
      connect(button, &QPushButton::clicked, this, design.click);
      const std::string_view name = dentaku::ControlName(design.control);
      button->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
      keys_[static_cast<int>(design.control)] = button;
      widget = button;
    } else {
      QLineEdit* field = CreateField(client);
      this->*design.edit = field;
      field->setObjectName(QString::fromLatin1(design.fieldName));
      widget = field;
    }
    widget->setGeometry(design.geometry);
    if (design.spokenName != nullptr) {
      widget->setAccessibleName(QString::fromUtf8(design.spokenName));
    }
  }
  ButtonErrorClr->setFont(CalculatorFont(dentaku::ui::kOverlayErrorClrFontPixels));
  Button12->setFont(CalculatorFont(dentaku::ui::kOverlay12FontPixels));
  ButtonErrorClr->hide();
  Button12->hide();
}

void TForm1::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName("MainMenu1");
  // Inside the window on every desktop, so that the client area lies below it.
  MainMenu1->setNativeMenuBar(false);
  // Captions without "&": the menu has no access letters.
  File1 = MainMenu1->addMenu(QStringLiteral("ファイル"));
  File1->setObjectName("File1");
  Exit1 = File1->addAction(QStringLiteral("終了"));
  Exit1->setObjectName("Exit1");
  connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
}

void TForm1::SetFocusOrder() {
  std::vector<const ControlDesign*> order;
  for (const ControlDesign& design : kControls) order.push_back(&design);
  std::sort(order.begin(), order.end(), [](const ControlDesign* a, const ControlDesign* b) {
    return a->tabOrder < b->tabOrder;
  });
  const auto widget = [this](const ControlDesign* design) -> QWidget* {
    if (design->button != nullptr) return this->*design->button;
    return this->*design->edit;
  };
  QList<QWidget*> controls;
  for (const ControlDesign* design : order) controls.append(widget(design));
  for (qsizetype i = 1; i < controls.size(); ++i) setTabOrder(controls[i - 1], controls[i]);
  new FocusByPlace(controls, this);
}
