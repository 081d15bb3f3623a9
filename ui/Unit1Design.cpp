// The form's design: every control with its place, size, caption and click
// handler, the menu, and the focus order.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <limits>

#include "ui/ButtonKeys.h"
#include "ui/CalculatorFont.h"
#include "ui/Unit1.h"
#include "ui/WindowGeometry.h"

namespace {

struct ControlDesign {
  const char* name;
  QPushButton* TForm1::*button;  // set for a push button
  QLineEdit* TForm1::*edit;      // set for an edit field
  QRect geometry;
  const char* text;  // caption or start text
  void (TForm1::*click)();
  // The name assistive technology reads, in words, where the caption is a
  // sign a speech engine cannot say or does not tell the keys apart; null
  // where the caption says it.
  const char* spokenName;
};

constexpr ControlDesign Key(const char* name, QPushButton* TForm1::*button, int left, int top,
                            int width, int height, const char* caption,
                            void (TForm1::*click)(), const char* spokenName = nullptr) {
  return {name, button, nullptr, QRect(left, top, width, height), caption, click, spokenName};
}

constexpr ControlDesign Field(const char* name, QLineEdit* TForm1::*edit, int left, int top,
                              int width, int height, const char* spokenName) {
  return {name, nullptr, edit, QRect(left, top, width, height), "0", nullptr, spokenName};
}

// In creation order, which is also the stacking order.
const ControlDesign kControls[] = {
    Key("ButtonClear", &TForm1::ButtonClear, 200, 160, 65, 25, "Clear", &TForm1::ButtonClearClick,
        "クリア"),
    Key("Button1", &TForm1::Button1, 0, 96, 41, 25, "1", &TForm1::Button1Click),
    Key("Button2", &TForm1::Button2, 48, 96, 41, 25, "2", &TForm1::Button2Click),
    Key("Button3", &TForm1::Button3, 96, 96, 41, 25, "3", &TForm1::Button3Click),
    Key("Button4", &TForm1::Button4, 0, 64, 41, 25, "4", &TForm1::Button4Click),
    Key("Button5", &TForm1::Button5, 48, 64, 41, 25, "5", &TForm1::Button5Click),
    Key("Button6", &TForm1::Button6, 96, 64, 41, 25, "6", &TForm1::Button6Click),
    Key("Button7", &TForm1::Button7, 0, 32, 41, 25, "7", &TForm1::Button7Click),
    Key("Button8", &TForm1::Button8, 48, 32, 41, 25, "8", &TForm1::Button8Click),
    Key("Button9", &TForm1::Button9, 96, 32, 41, 25, "9", &TForm1::Button9Click),
    Key("Button0", &TForm1::Button0, 0, 128, 41, 25, "0", &TForm1::Button0Click),
    Field("Edit1", &TForm1::Edit1, 0, 0, 249, 24, "表示"),
    Key("ButtonEq", &TForm1::ButtonEq, 0, 160, 185, 25, "=", &TForm1::ButtonEqClick, "イコール"),
    Key("ButtonPlus", &TForm1::ButtonPlus, 144, 128, 41, 25, "＋", &TForm1::ButtonPlusClick,
        "プラス"),
    Key("ButtonAllClear", &TForm1::ButtonAllClear, 200, 128, 65, 25, "AllClear",
        &TForm1::ButtonAllClearClick, "オールクリア"),
    Key("ButtonMinus", &TForm1::ButtonMinus, 144, 96, 41, 25, "－", &TForm1::ButtonMinusClick,
        "マイナス"),
    Key("ButtonKakeru", &TForm1::ButtonKakeru, 144, 64, 41, 25, "×", &TForm1::ButtonKakeruClick,
        "かける"),
    Key("ButtonWaru", &TForm1::ButtonWaru, 144, 32, 41, 25, "÷", &TForm1::ButtonWaruClick, "わる"),
    Key("ButtonDot", &TForm1::ButtonDot, 48, 128, 41, 25, "．", &TForm1::ButtonDotClick, "小数点"),
    Key("ButtonMinPlus", &TForm1::ButtonMinPlus, 96, 128, 41, 25, "+/-",
        &TForm1::ButtonMinPlusClick, "符号反転"),
    Key("ButtonSqrt", &TForm1::ButtonSqrt, 200, 32, 41, 25, "√", &TForm1::ButtonSqrtClick,
        "ルート"),
    Key("ButtonShisu", &TForm1::ButtonShisu, 200, 64, 41, 25, "e^x", &TForm1::ButtonShisuClick,
        "eのx乗"),
    Key("ButtonPI", &TForm1::ButtonPI, 200, 96, 41, 25, "π", &TForm1::ButtonPIClick, "円周率"),
    Field("EditMemA", &TForm1::EditMemA, 352, 0, 265, 24, "メモリA"),
    Key("ButtonM_AClr", &TForm1::ButtonM_AClr, 616, 0, 57, 25, "Clear A",
        &TForm1::ButtonM_AClrClick, "メモリAをクリア"),
    Key("ButtonMemAR", &TForm1::ButtonMemAR, 288, 0, 25, 25, "<-", &TForm1::ButtonMemARClick,
        "メモリAを呼び出す"),
    Field("EditMemB", &TForm1::EditMemB, 352, 32, 265, 24, "メモリB"),
    Key("ButtonM_BClr", &TForm1::ButtonM_BClr, 616, 32, 57, 25, "Clear B",
        &TForm1::ButtonM_BClrClick, "メモリBをクリア"),
    Key("ButtonM_A", &TForm1::ButtonM_A, 328, 0, 25, 25, "A", &TForm1::ButtonM_AClick,
        "メモリAに記憶"),
    Key("ButtonM_B", &TForm1::ButtonM_B, 328, 32, 25, 25, "B", &TForm1::ButtonM_BClick,
        "メモリBに記憶"),
    Key("ButtonMemBR", &TForm1::ButtonMemBR, 288, 32, 25, 25, "<-", &TForm1::ButtonMemBRClick,
        "メモリBを呼び出す"),
    Key("ButtonMemCR", &TForm1::ButtonMemCR, 288, 64, 25, 25, "<-", &TForm1::ButtonMemCRClick,
        "メモリCを呼び出す"),
    Key("ButtonMemDR", &TForm1::ButtonMemDR, 288, 96, 25, 25, "<-", &TForm1::ButtonMemDRClick,
        "メモリDを呼び出す"),
    Key("ButtonMemER", &TForm1::ButtonMemER, 288, 128, 25, 25, "<-", &TForm1::ButtonMemERClick,
        "メモリEを呼び出す"),
    Key("Button11", &TForm1::Button11, 288, 160, 25, 25, "<-", &TForm1::Button11Click,
        "メモリFを呼び出す"),
    Key("ButtonM_C", &TForm1::ButtonM_C, 328, 64, 25, 25, "C", &TForm1::ButtonM_CClick,
        "メモリCに記憶"),
    Key("ButtonM_D", &TForm1::ButtonM_D, 328, 96, 25, 25, "D", &TForm1::ButtonM_DClick,
        "メモリDに記憶"),
    Key("ButtonM_E", &TForm1::ButtonM_E, 328, 128, 25, 25, "E", &TForm1::ButtonM_EClick,
        "メモリEに記憶"),
    Key("ButtonM_F", &TForm1::ButtonM_F, 328, 160, 25, 25, "F", &TForm1::ButtonM_FClick,
        "メモリFに記憶"),
    Field("EditMemC", &TForm1::EditMemC, 352, 64, 265, 24, "メモリC"),
    Field("EditMemD", &TForm1::EditMemD, 352, 96, 265, 24, "メモリD"),
    Field("EditMemE", &TForm1::EditMemE, 352, 128, 265, 24, "メモリE"),
    Field("EditMemF", &TForm1::EditMemF, 352, 160, 265, 24, "メモリF"),
    Key("ButtonM_CClr", &TForm1::ButtonM_CClr, 616, 64, 57, 25, "Clear C",
        &TForm1::ButtonM_CClrClick, "メモリCをクリア"),
    Key("ButtonM_DClr", &TForm1::ButtonM_DClr, 616, 96, 57, 25, "Clear D",
        &TForm1::ButtonM_DClrClick, "メモリDをクリア"),
    Key("ButtonM_EClr", &TForm1::ButtonM_EClr, 616, 128, 57, 25, "Clear E",
        &TForm1::ButtonM_EClrClick, "メモリEをクリア"),
    Key("ButtonM_FClr", &TForm1::ButtonM_FClr, 616, 160, 57, 25, "Clear F",
        &TForm1::ButtonM_FClrClick, "メモリFをクリア"),
    Key("ButtonErrorClr", &TForm1::ButtonErrorClr, 0, 0, 673, 185, "０で割れないエラー",
        &TForm1::ButtonErrorClrClick, "エラー表示：０で割れないエラー（クリックでリセット）"),
    Key("Button12", &TForm1::Button12, 0, 0, 673, 185, "不明なエラー", &TForm1::Button12Click,
        "エラー表示：不明なエラー（クリックでリセット）"),
};

QPushButton* CreateKey(const ControlDesign& design, QWidget* client, ButtonKeys* keys) {
  auto* button = new QPushButton(QString::fromUtf8(design.text), client);
  keys->Watch(button);
  // No key is a default button: Enter must not press a key the user did not
  // focus.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QLineEdit* CreateField(const ControlDesign& design, QWidget* client) {
  auto* field = new QLineEdit(QString::fromUtf8(design.text), client);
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
  for (const ControlDesign& design : kControls) {
    QWidget* widget = nullptr;
    if (design.button != nullptr) {
      QPushButton* button = CreateKey(design, client, keys);
      this->*design.button = button;
      connect(button, &QPushButton::clicked, this, design.click);
      widget = button;
    } else {
      QLineEdit* field = CreateField(design, client);
      this->*design.edit = field;
      widget = field;
    }
    widget->setObjectName(QString::fromLatin1(design.name));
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
  QWidget* const order[] = {
      Button1,      Button2,     Button3,     Button4,      Button5,     Button6,
      Button7,      Button8,     Button9,     Button0,      Edit1,       ButtonEq,
      ButtonPlus,   ButtonAllClear, ButtonMinus, ButtonKakeru, ButtonWaru, ButtonDot,
      ButtonMinPlus, ButtonSqrt,  ButtonShisu, ButtonPI,     EditMemA,    ButtonM_AClr,
      ButtonMemAR,  EditMemB,    ButtonM_BClr, ButtonM_A,   ButtonM_B,   ButtonMemBR,
      ButtonMemCR,  ButtonMemDR, ButtonMemER, Button11,     ButtonM_C,   ButtonM_D,
      ButtonM_E,    ButtonM_F,   EditMemC,    EditMemD,     EditMemE,    EditMemF,
      ButtonM_CClr, ButtonM_DClr, ButtonM_EClr, ButtonM_FClr, ButtonErrorClr, ButtonClear,
      Button12,
  };
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}
