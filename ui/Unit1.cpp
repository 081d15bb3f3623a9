#include "ui/Unit1.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "ui/AppIcon.h"
#include "ui/Dialogs.h"
#include "ui/RegionalSettings.h"
#include "ui/SystemLocale.h"
#include "ui/WindowGeometry.h"
#include "ui/WindowPlacement.h"

using namespace dentaku::ui;

TForm1::TForm1(const std::string& programPath, QWidget* parent)
    : QMainWindow(parent),
      calculator_(*this, programPath,
                  dentaku::NumberTexts::ForSeparator(SystemDecimalSeparator())) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("電卓（Tavelo）2006"));
  setWindowIcon(AppIcon());

  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  client->setFixedSize(kClientWidth, kClientHeight);
  // The platform's button face colour, following theme changes.
  client->setBackgroundRole(QPalette::Button);
  client->setAutoFillBackground(true);
  CreateControls(client);
  setCentralWidget(client);
  CreateMenu();
  SetFocusOrder();

  // The window takes the size of its menu bar and client area and cannot be
  // resized by dragging.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  KeepOnScreen(this, QPoint(kWindowLeft, kWindowTop));

  registerFields_ = {EditMemA, EditMemB, EditMemC, EditMemD, EditMemE, EditMemF};
  separatorSource_ = &SystemDecimalSeparator;
  WatchRegionalSettings(this, [this] { RegionalSettingsChanged(); });
  MirrorState();
}

TForm1::~TForm1() = default;

void TForm1::ShowBox(const dentaku::MessageBox& box) {
  // The box must find the window showing what the key has done so far.
  MirrorState();
  if (box.kind == dentaku::BoxKind::Error) keyFailed_ = true;
  ShowMessageBox(this, box);
}

void TForm1::CloseMainWindow() { close(); }

void TForm1::Exit1Click() {
  // Not while a key's box is open, which keeps the window from its menu too.
  if (!keyRunning_) calculator_.Exit();
}

void TForm1::SetSeparatorSource(std::function<std::string()> source) {
  separatorSource_ = std::move(source);
}

void TForm1::RegionalSettingsChanged() { calculator_.SetDecimalMark(separatorSource_()); }

void TForm1::ClickKey(dentaku::Control control) {
  // One key at a time: while a key's box is open, a press that still comes
  // (an assistive tool's action, a press animation ending) is refused, as
  // the box refuses the mouse and the keyboard.
  if (keyRunning_) return;
  const QScopedValueRollback running(keyRunning_, true);
  const dentaku::CalcState& state = calculator_.State();
  const bool errorClrWasShown = state.ButtonErrorClrVisible;
  const bool button12WasShown = state.Button12Visible;
  keyFailed_ = false;
  calculator_.Click(control);
  MirrorState();
  AnnounceKey(control, errorClrWasShown, button12WasShown);
}

void TForm1::MirrorState() {
  const dentaku::CalcState& state = calculator_.State();
  MirrorText(Edit1, state.Edit1.view());
  for (int i = 0; i < dentaku::kRegisterCount; ++i) {
    MirrorText(registerFields_[i], state.EditMem[i]);
  }
  MirrorOverlay(ButtonErrorClr, state.ButtonErrorClrVisible);
  MirrorOverlay(Button12, state.Button12Visible);
}

void TForm1::MirrorOverlay(QPushButton* overlay, bool shown) {
  // A hidden button can still be clicked by assistive technology and by
  // code; disabled as well, a hidden overlay does nothing by any path.
  if (shown && !overlay->isEnabled()) overlay->setEnabled(true);
  if (overlay->isHidden() == shown) overlay->setVisible(shown);
  if (!shown && overlay->isEnabled()) overlay->setEnabled(false);
}

void TForm1::MirrorText(QLineEdit* field, std::string_view text) {
  // Compared with what the field shows rather than with what was last
  // written, so that a text put there by any other path never survives.
  const QString calculatorText =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (field->text() == calculatorText) return;
  field->setText(calculatorText);
  // A field shows the start of its text, as a Windows edit field does: a long
  // entry must not hide its sign.
  field->setCursorPosition(0);
}
