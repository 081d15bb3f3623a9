#pragma once
// The calculator's main window: the display, the keys, the six memory
// registers with their keys, the two error overlays and the menu. It holds no
// state of its own: each click goes to the core, and the window then mirrors
// the core's texts and overlay flags.
#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/keys/CalcState.h"
#include "core/keys/Calculator.h"
#include "core/keys/Controls.h"
#include "core/keys/WindowOps.h"
#include "ui/Announcer.h"
#include "ui/ReadOnlyFieldAccessible.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

class TForm1 : public QMainWindow, public dentaku::WindowOps {
  Q_OBJECT

 public:
  // `programPath` is the program file; the dialogs' captions derive from it.
  explicit TForm1(const std::string& programPath, QWidget* parent = nullptr);
  ~TForm1() override;

  void ShowBox(const dentaku::MessageBox& box) override;
  void CloseMainWindow() override;

  // Where the decimal separator is read from when the regional settings
  // change: the system's settings unless a test gives its own.
  void SetSeparatorSource(std::function<std::string()> source);

  // The controls, in the order they are created: each lies above those
  // created before it. Each key's click handler runs its control's key.
  QPushButton* ButtonClear = nullptr;
  void ButtonClearClick() { ClickKey(dentaku::Control::ButtonClear); }
  QPushButton* Button1 = nullptr;
  void Button1Click() { ClickKey(dentaku::Control::Button1); }
  QPushButton* Button2 = nullptr;
  void Button2Click() { ClickKey(dentaku::Control::Button2); }
  QPushButton* Button3 = nullptr;
  void Button3Click() { ClickKey(dentaku::Control::Button3); }
  QPushButton* Button4 = nullptr;
  void Button4Click() { ClickKey(dentaku::Control::Button4); }
  QPushButton* Button5 = nullptr;
  void Button5Click() { ClickKey(dentaku::Control::Button5); }
  QPushButton* Button6 = nullptr;
  void Button6Click() { ClickKey(dentaku::Control::Button6); }
  QPushButton* Button7 = nullptr;
  void Button7Click() { ClickKey(dentaku::Control::Button7); }
  QPushButton* Button8 = nullptr;
  void Button8Click() { ClickKey(dentaku::Control::Button8); }
  QPushButton* Button9 = nullptr;
  void Button9Click() { ClickKey(dentaku::Control::Button9); }
  QPushButton* Button0 = nullptr;
  void Button0Click() { ClickKey(dentaku::Control::Button0); }
  QLineEdit* Edit1 = nullptr;
  QPushButton* ButtonEq = nullptr;
  void ButtonEqClick() { ClickKey(dentaku::Control::ButtonEq); }
  QPushButton* ButtonPlus = nullptr;
  void ButtonPlusClick() { ClickKey(dentaku::Control::ButtonPlus); }
  QPushButton* ButtonAllClear = nullptr;
  void ButtonAllClearClick() { ClickKey(dentaku::Control::ButtonAllClear); }
  QPushButton* ButtonMinus = nullptr;
  void ButtonMinusClick() { ClickKey(dentaku::Control::ButtonMinus); }
  QPushButton* ButtonKakeru = nullptr;
  void ButtonKakeruClick() { ClickKey(dentaku::Control::ButtonKakeru); }
  QPushButton* ButtonWaru = nullptr;
  void ButtonWaruClick() { ClickKey(dentaku::Control::ButtonWaru); }
  QPushButton* ButtonDot = nullptr;
  void ButtonDotClick() { ClickKey(dentaku::Control::ButtonDot); }
  QPushButton* ButtonMinPlus = nullptr;
  void ButtonMinPlusClick() { ClickKey(dentaku::Control::ButtonMinPlus); }
  QPushButton* ButtonSqrt = nullptr;
  void ButtonSqrtClick() { ClickKey(dentaku::Control::ButtonSqrt); }
  QPushButton* ButtonShisu = nullptr;
  void ButtonShisuClick() { ClickKey(dentaku::Control::ButtonShisu); }
  QPushButton* ButtonPI = nullptr;
  void ButtonPIClick() { ClickKey(dentaku::Control::ButtonPI); }
  QLineEdit* EditMemA = nullptr;
  QPushButton* ButtonM_AClr = nullptr;
  void ButtonM_AClrClick() { ClickKey(dentaku::Control::ButtonM_AClr); }
  QPushButton* ButtonMemAR = nullptr;
  void ButtonMemARClick() { ClickKey(dentaku::Control::ButtonMemAR); }
  QLineEdit* EditMemB = nullptr;
  QPushButton* ButtonM_BClr = nullptr;
  void ButtonM_BClrClick() { ClickKey(dentaku::Control::ButtonM_BClr); }
  QPushButton* ButtonM_A = nullptr;
  void ButtonM_AClick() { ClickKey(dentaku::Control::ButtonM_A); }
  QPushButton* ButtonM_B = nullptr;
  void ButtonM_BClick() { ClickKey(dentaku::Control::ButtonM_B); }
  QPushButton* ButtonMemBR = nullptr;
  void ButtonMemBRClick() { ClickKey(dentaku::Control::ButtonMemBR); }
  QPushButton* ButtonMemCR = nullptr;
  void ButtonMemCRClick() { ClickKey(dentaku::Control::ButtonMemCR); }
  QPushButton* ButtonMemDR = nullptr;
  void ButtonMemDRClick() { ClickKey(dentaku::Control::ButtonMemDR); }
  QPushButton* ButtonMemER = nullptr;
  void ButtonMemERClick() { ClickKey(dentaku::Control::ButtonMemER); }
  QPushButton* Button11 = nullptr;
  void Button11Click() { ClickKey(dentaku::Control::Button11); }
  QPushButton* ButtonM_C = nullptr;
  void ButtonM_CClick() { ClickKey(dentaku::Control::ButtonM_C); }
  QPushButton* ButtonM_D = nullptr;
  void ButtonM_DClick() { ClickKey(dentaku::Control::ButtonM_D); }
  QPushButton* ButtonM_E = nullptr;
  void ButtonM_EClick() { ClickKey(dentaku::Control::ButtonM_E); }
  QPushButton* ButtonM_F = nullptr;
  void ButtonM_FClick() { ClickKey(dentaku::Control::ButtonM_F); }
  QLineEdit* EditMemC = nullptr;
  QLineEdit* EditMemD = nullptr;
  QLineEdit* EditMemE = nullptr;
  QLineEdit* EditMemF = nullptr;
  QPushButton* ButtonM_CClr = nullptr;
  void ButtonM_CClrClick() { ClickKey(dentaku::Control::ButtonM_CClr); }
  QPushButton* ButtonM_DClr = nullptr;
  void ButtonM_DClrClick() { ClickKey(dentaku::Control::ButtonM_DClr); }
  QPushButton* ButtonM_EClr = nullptr;
  void ButtonM_EClrClick() { ClickKey(dentaku::Control::ButtonM_EClr); }
  QPushButton* ButtonM_FClr = nullptr;
  void ButtonM_FClrClick() { ClickKey(dentaku::Control::ButtonM_FClr); }
  QPushButton* ButtonErrorClr = nullptr;
  void ButtonErrorClrClick() { ClickKey(dentaku::Control::ButtonErrorClr); }
  QPushButton* Button12 = nullptr;
  void Button12Click() { ClickKey(dentaku::Control::Button12); }

  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QAction* Exit1 = nullptr;
  void Exit1Click();

 private:
  void RegionalSettingsChanged();
  // Builds the controls, the menu and the focus order.
  void CreateControls(QWidget* client);
  void CreateMenu();
  void SetFocusOrder();

  // Runs the key of `control` in the core, shows its outcome and tells a
  // screen reader what it did.
  void ClickKey(dentaku::Control control);
  // What a screen reader hears after the key of `control`
  // (Unit1Announcements.cpp), given which overlays were shown before it.
  void AnnounceKey(dentaku::Control control, bool errorClrWasShown, bool button12WasShown);
  // Brings the fields and overlays in line with the core's state.
  void MirrorState();
  void MirrorText(QLineEdit* field, std::string_view text);
  void MirrorOverlay(QPushButton* overlay, bool shown);

  // Before the fields: assistive technology may read them but not edit them.
  dentaku::ui::ReadOnlyFieldAccessibility fieldAccessibility_;
  dentaku::Calculator calculator_;
  std::array<QLineEdit*, dentaku::kRegisterCount> registerFields_{};
  std::array<QPushButton*, dentaku::kControlCount> keys_{};  // by control
  dentaku::ui::Announcer announcer_{this};
  // Whether the key being run ended in the error dialog.
  bool keyFailed_ = false;
  bool keyRunning_ = false;
  std::function<std::string()> separatorSource_;
};
