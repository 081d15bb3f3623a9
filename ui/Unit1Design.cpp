// The form built from its design (ui/FormDesign.h): every control with its
// place, size, caption and spoken name, the menu, and the focus order. The
// keys' names, captions and what they run come from the core's list of
// controls.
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
#include "ui/FormDesign.h"
#include "ui/Unit1.h"
#include "ui/WindowGeometry.h"

namespace {

using dentaku::Control;
using dentaku::ui::ControlDesign;
using dentaku::ui::kControls;

// Each key's member and click handler in the window class, by control.
struct KeyMembers {
  QPushButton* TForm1::*button;
  // Null for an edit field; CreateControls connects it for push buttons only.
  void (TForm1::*click)();
};
constexpr KeyMembers kKeyMembers[] = {
#define DENTAKU_KEY_MEMBERS(name, caption, token, key) {&TForm1::name, &TForm1::name##Click},
    DENTAKU_CONTROLS(DENTAKU_KEY_MEMBERS)
#undef DENTAKU_KEY_MEMBERS
};

// Each field's member, by field.
constexpr QLineEdit* TForm1::*kFieldMembers[] = {
#define DENTAKU_FIELD_MEMBER(name) &TForm1::name,
    DENTAKU_FIELDS(DENTAKU_FIELD_MEMBER)
#undef DENTAKU_FIELD_MEMBER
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
    if (!design.isField) {
      QPushButton* button = CreateKey(design.control, client, keys, captionStyle);
      const KeyMembers& members = kKeyMembers[static_cast<int>(design.control)];
      this->*members.button = button;
      connect(button, &QPushButton::clicked, this, members.click);
      const std::string_view name = dentaku::ControlName(design.control);
      button->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
      keys_[static_cast<int>(design.control)] = button;
      widget = button;
    } else {
      QLineEdit* field = CreateField(client);
      this->*kFieldMembers[static_cast<int>(design.field)] = field;
      field->setObjectName(
          QString::fromLatin1(dentaku::ui::kFieldNames[static_cast<int>(design.field)]));
      widget = field;
    }
    widget->setGeometry(design.left, design.top, design.width, design.height);
    if (design.spokenName != nullptr) {
      widget->setAccessibleName(QString::fromUtf8(design.spokenName));
    }
  }
  ButtonErrorClr->setFont(CalculatorFont(dentaku::ui::kOverlayErrorClrFontPixels));
  Button12->setFont(CalculatorFont(dentaku::ui::kOverlay12FontPixels));
  ButtonErrorClr->hide();
  Button12->hide();
}

// menuBar() creates the bar on its first call, and the window owns it together with the menu and
// its action.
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
    if (!design->isField) return keys_[static_cast<int>(design->control)];
    return this->*kFieldMembers[static_cast<int>(design->field)];
  };
  QList<QWidget*> controls;
  for (const ControlDesign* design : order) controls.append(widget(design));
  for (qsizetype i = 1; i < controls.size(); ++i) setTabOrder(controls[i - 1], controls[i]);
  new FocusByPlace(controls, this);
}
