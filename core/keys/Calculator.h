#pragma once
// The key operations: each a fixed sequence of steps on the calculator state.
// Which control runs which key is the list in Controls.h. The keys are
// defined by group: the digits, "．" and "+/-" in EntryKeys.cpp, the
// operators and "=" in ArithmeticKeys.cpp, "√", "e^x" and "π" in
// FunctionKeys.cpp, the registers' keys in MemoryKeys.cpp, Clear, AllClear
// and the overlays in ClearKeys.cpp; Click, Run and the reading of the
// display in Calculator.cpp.
// An error raised by a step ends its key where it is raised; steps already
// done keep their effect. Click() is the message loop's view of a click: it
// runs the control's key and shows an error that escapes it in the error
// dialog.
#include <string>
#include <string_view>
#include <utility>

#include "core/MathLib.h"
#include "core/extended/Variant.h"
#include "core/keys/CalcState.h"
#include "core/keys/Controls.h"
#include "core/keys/WindowOps.h"
#include "core/numbertext/NumberTexts.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

class Calculator {
 public:
  // `programPath` names the program file; the dialogs' captions derive from
  // it. `texts` writes and reads every number text of the keys.
  Calculator(WindowOps& window, std::string_view programPath, NumberTexts texts);
  // The display refers to the calculator's converter.
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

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

  // Puts in force the converter for the regional settings' decimal
  // separator text, when they change.
  void SetDecimalMark(std::string_view separator);
  const NumberTexts& Texts() const { return texts_; }

 private:
  // The maths library's reports, as message boxes of the window.
  class MathBoxes : public MathErrorReport {
   public:
    MathBoxes(WindowOps& window, std::string caption)
        : window_(window), caption_(std::move(caption)) {}
    void Show(const std::string& text) override;

   private:
    WindowOps& window_;
    std::string caption_;
  };

  void FullReset();
  double DisplayValue() const;
  void SetDisplay(std::string_view text) { state_.Edit1.assign(text); }
  std::string& Register(int reg);

  NumberTexts texts_;
  CalcState state_;  // after texts_, which its display refers to
  WindowOps& window_;
  std::string applicationTitle_;
  MathBoxes mathBoxes_;
};

// The refusal box of "e^x".
inline constexpr std::string_view kRefusalText = "この処理は実行されませんでした";
inline constexpr std::string_view kRefusalCaption = "★★オーバーフロー寸前★★";
// "e^x" refuses exponents above this.
inline constexpr double kExpLimit = 709;
// The double closest to pi.
inline constexpr double kPi = 3.141592653589793;

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
