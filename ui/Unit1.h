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
  // created before it.
  QPushButton* ButtonClear = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  QPushButton* Button7 = nullptr;
  QPushButton* Button8 = nullptr;
  QPushButton* Button9 = nullptr;
  QPushButton* Button0 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* ButtonEq = nullptr;
  QPushButton* ButtonPlus = nullptr;
  QPushButton* ButtonAllClear = nullptr;
  QPushButton* ButtonMinus = nullptr;
  QPushButton* ButtonKakeru = nullptr;
  QPushButton* ButtonWaru = nullptr;
  QPushButton* ButtonDot = nullptr;
  QPushButton* ButtonMinPlus = nullptr;
  QPushButton* ButtonSqrt = nullptr;
  QPushButton* ButtonShisu = nullptr;
  QPushButton* ButtonPI = nullptr;
  QLineEdit* EditMemA = nullptr;
  QPushButton* ButtonM_AClr = nullptr;
  QPushButton* ButtonMemAR = nullptr;
  QLineEdit* EditMemB = nullptr;
  QPushButton* ButtonM_BClr = nullptr;
  QPushButton* ButtonM_A = nullptr;
  QPushButton* ButtonM_B = nullptr;
  QPushButton* ButtonMemBR = nullptr;
  QPushButton* ButtonMemCR = nullptr;
  QPushButton* ButtonMemDR = nullptr;
  QPushButton* ButtonMemER = nullptr;
  QPushButton* Button11 = nullptr;
  QPushButton* ButtonM_C = nullptr;
  QPushButton* ButtonM_D = nullptr;
  QPushButton* ButtonM_E = nullptr;
  QPushButton* ButtonM_F = nullptr;
  QLineEdit* EditMemC = nullptr;
  QLineEdit* EditMemD = nullptr;
  QLineEdit* EditMemE = nullptr;
  QLineEdit* EditMemF = nullptr;
  QPushButton* ButtonM_CClr = nullptr;
  QPushButton* ButtonM_DClr = nullptr;
  QPushButton* ButtonM_EClr = nullptr;
  QPushButton* ButtonM_FClr = nullptr;
  QPushButton* ButtonErrorClr = nullptr;
  QPushButton* Button12 = nullptr;

  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QAction* Exit1 = nullptr;

 public slots:
  void Button0Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void ButtonDotClick();
  void ButtonMinPlusClick();
  void ButtonPlusClick();
  void ButtonMinusClick();
  void ButtonKakeruClick();
  void ButtonWaruClick();
  void ButtonEqClick();
  void ButtonSqrtClick();
  void ButtonShisuClick();
  void ButtonPIClick();
  void ButtonClearClick();
  void ButtonAllClearClick();
  void ButtonM_AClick();
  void ButtonM_BClick();
  void ButtonM_CClick();
  void ButtonM_DClick();
  void ButtonM_EClick();
  void ButtonM_FClick();
  void ButtonMemARClick();
  void ButtonMemBRClick();
  void ButtonMemCRClick();
  void ButtonMemDRClick();
  void ButtonMemERClick();
  void Button11Click();
  void ButtonM_AClrClick();
  void ButtonM_BClrClick();
  void ButtonM_CClrClick();
  void ButtonM_DClrClick();
  void ButtonM_EClrClick();
  void ButtonM_FClrClick();
  void ButtonErrorClrClick();
  void Button12Click();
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
