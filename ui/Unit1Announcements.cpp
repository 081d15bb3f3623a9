// What a screen reader hears after each key, however it was pressed: the
// display as it shows, and in words what the display alone does not say
// (the operation waiting, what happened to a register, an error overlay and
// how to clear it). Said after every key, also when nothing changed, so that
// a result equal to the one before is heard too.
#include <QLineEdit>
#include <QPushButton>

#include "ui/Unit1.h"

using dentaku::Control;
using dentaku::ui::Politeness;

namespace {

bool Within(Control control, Control first, Control last) {
  return control >= first && control <= last;
}

int RegisterOf(Control control, Control first) {
  return static_cast<int>(control) - static_cast<int>(first);
}

// The groups of keys told apart below lie together in the control list.
static_assert(static_cast<int>(Control::ButtonWaru) - static_cast<int>(Control::ButtonPlus) == 3);
static_assert(static_cast<int>(Control::ButtonM_F) - static_cast<int>(Control::ButtonM_A) ==
              dentaku::kRegisterCount - 1);
static_assert(static_cast<int>(Control::Button11) - static_cast<int>(Control::ButtonMemAR) ==
              dentaku::kRegisterCount - 1);
static_assert(static_cast<int>(Control::ButtonM_FClr) - static_cast<int>(Control::ButtonM_AClr) ==
              dentaku::kRegisterCount - 1);

// An empty text is never silent.
QString Spoken(const QString& text) { return text.isEmpty() ? QStringLiteral("空欄") : text; }

}  // namespace

void TForm1::AnnounceKey(Control control, bool errorClrWasShown, bool button12WasShown) {
  const dentaku::CalcState& state = calculator_.State();
  const QString display = Spoken(Edit1->text());
  const QString keyName = keys_[static_cast<int>(control)]->accessibleName();
  QString text;
  if (Within(control, Control::ButtonM_A, Control::ButtonM_F)) {
    const int reg = RegisterOf(control, Control::ButtonM_A);
    text = registerFields_[reg]->accessibleName() + QStringLiteral("に ") +
           Spoken(registerFields_[reg]->text()) + QStringLiteral(" を記憶");
  } else if (Within(control, Control::ButtonMemAR, Control::Button11)) {
    const int reg = RegisterOf(control, Control::ButtonMemAR);
    text = registerFields_[reg]->accessibleName() + QStringLiteral("から ") + display +
           QStringLiteral(" を呼び出し");
  } else if (Within(control, Control::ButtonM_AClr, Control::ButtonM_FClr)) {
    const int reg = RegisterOf(control, Control::ButtonM_AClr);
    text = registerFields_[reg]->accessibleName() + QStringLiteral("をクリア");
  } else if (Within(control, Control::ButtonPlus, Control::ButtonWaru) && !keyFailed_) {
    // The operation now waiting for its operand.
    text = display + QLatin1Char(' ') + keyName;
  } else if (control == Control::ButtonClear || control == Control::ButtonAllClear) {
    text = keyName + QLatin1Char(' ') + display;
  } else if (control == Control::ButtonErrorClr || control == Control::Button12) {
    text = QStringLiteral("エラー解除 ") + display;
  } else {
    text = display;
  }

  // An overlay that appears interrupts; one that stays is recalled, as it
  // still covers the keys. The upper overlay first.
  Politeness politeness = Politeness::Polite;
  const struct {
    bool shown;
    bool wasShown;
    QPushButton* overlay;
  } overlays[] = {
      {state.Button12Visible, button12WasShown, Button12},
      {state.ButtonErrorClrVisible, errorClrWasShown, ButtonErrorClr},
  };
  for (const auto& entry : overlays) {
    if (entry.shown && !entry.wasShown) {
      text = entry.overlay->text() +
             QStringLiteral("。エラー表示を押すとリセットされます。矢印キーでエラー表示へ");
      politeness = Politeness::Assertive;
    }
  }
  for (const auto& entry : overlays) {
    if (entry.shown && entry.wasShown) {
      text += QStringLiteral("。") + entry.overlay->text() + QStringLiteral("を表示中");
    }
  }
  announcer_.Say(text, politeness);
}
