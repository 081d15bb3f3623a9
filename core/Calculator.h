#pragma once
// The key operations: each a fixed sequence of steps on the calculator state.
// An error raised by a step ends its key where it is raised; steps already
// done keep their effect. Click() is the message loop's view of a click: it
// runs the control's key and shows an error that escapes it in the error
// dialog.
#include <string>
#include <string_view>

#include "core/CalcState.h"
#include "core/Controls.h"
#include "core/MathLib.h"
#include "core/WindowOps.h"

namespace dentaku {

class Calculator {
 public:
  // `programPath` names the program file; the dialogs' captions derive from it.
  Calculator(WindowOps& window, std::string_view programPath);

  const CalcState& State() const { return state_; }

  // Runs the key of `control`; an Exception that escapes it is shown in the
  // error dialog and the calculator goes on.
  void Click(Control control);
  // Runs the key of `control` and lets its errors escape.
  void Run(Control control);
  // The menu command "終了".
  void Exit();

  // Number entry.
  void DigitKey(char digit);
  void DotKey();
  void MinPlusKey();
  // "＋" "－" "×" "÷", with the code they record in PendingOp.
  void OperatorKey(PendingOpCode code);
  void EqualsKey();
  // "√", "e^x", "π".
  void SqrtKey();
  void ShisuKey();
  void PiKey();
  // Memory registers, 0 for A to 5 for F.
  void StoreKey(int reg);
  void RecallKey(int reg);
  void ClearRegisterKey(int reg);
  // Clearing and the two overlays.
  void ClearKey();
  void AllClearKey();
  void ErrorClrClick();
  void Button12Click();

  const std::string& ApplicationTitleText() const { return applicationTitle_; }

 private:
  void FullReset();
  double DisplayValue() const;
  void SetDisplay(std::string_view text) { state_.Edit1.assign(text); }

  CalcState state_;
  WindowOps& window_;
  std::string applicationTitle_;
  MathReport mathReport_;
};

// The refusal box of "e^x".
inline constexpr std::string_view kRefusalText = "この処理は実行されませんでした";
inline constexpr std::string_view kRefusalCaption = "★★オーバーフロー寸前★★";
// "e^x" refuses exponents above this.
inline constexpr double kExpLimit = 709;
// The double closest to pi.
inline constexpr double kPi = 3.141592653589793;

}  // namespace dentaku
