#pragma once
// The clickable controls of the calculator window, by identity. Dispatch goes
// by control, never by caption.
#include <optional>
#include <string_view>

#include "core/extended/Variant.h"

// Every control, one line each, in control order: its name in the window,
// the caption it shows, how key sequences in the tests write it, and the key
// it runs (a call on the Calculator). The enum, the names, the captions, the
// notation and the calculator's dispatch are all made from this list; the
// window's design table adds each control's place, size and spoken name.
// Runs of controls stay together, as the window's code relies on: the ten
// digits, the four operators, and the store, recall and clear keys of the
// registers, each run A to F.
#define DENTAKU_CONTROLS(X)                                            \
  X(Button0, "0", "0", DigitKey('0'))                                  \
  X(Button1, "1", "1", DigitKey('1'))                                  \
  X(Button2, "2", "2", DigitKey('2'))                                  \
  X(Button3, "3", "3", DigitKey('3'))                                  \
  X(Button4, "4", "4", DigitKey('4'))                                  \
  X(Button5, "5", "5", DigitKey('5'))                                  \
  X(Button6, "6", "6", DigitKey('6'))                                  \
  X(Button7, "7", "7", DigitKey('7'))                                  \
  X(Button8, "8", "8", DigitKey('8'))                                  \
  X(Button9, "9", "9", DigitKey('9'))                                  \
  X(ButtonDot, "．", "．", DotKey())                                   \
  X(ButtonMinPlus, "+/-", "+/-", MinPlusKey())                         \
  X(ButtonPlus, "＋", "＋", OperatorKey(kOpAdd))                       \
  X(ButtonMinus, "－", "－", OperatorKey(kOpSubtract))                 \
  X(ButtonKakeru, "×", "×", OperatorKey(kOpMultiply))                  \
  X(ButtonWaru, "÷", "÷", OperatorKey(kOpDivide))                      \
  X(ButtonEq, "=", "=", EqualsKey())                                   \
  X(ButtonSqrt, "√", "√", SqrtKey())                                   \
  X(ButtonShisu, "e^x", "e^x", ShisuKey())                             \
  X(ButtonPI, "π", "π", PiKey())                                       \
  X(ButtonClear, "Clear", "Clear", ClearKey())                         \
  X(ButtonAllClear, "AllClear", "AllClear", AllClearKey())             \
  X(ButtonM_A, "A", "StoreA", StoreKey(0))                             \
  X(ButtonM_B, "B", "StoreB", StoreKey(1))                             \
  X(ButtonM_C, "C", "StoreC", StoreKey(2))                             \
  X(ButtonM_D, "D", "StoreD", StoreKey(3))                             \
  X(ButtonM_E, "E", "StoreE", StoreKey(4))                             \
  X(ButtonM_F, "F", "StoreF", StoreKey(5))                             \
  X(ButtonMemAR, "<-", "RecallA", RecallKey(0))                        \
  X(ButtonMemBR, "<-", "RecallB", RecallKey(1))                        \
  X(ButtonMemCR, "<-", "RecallC", RecallKey(2))                        \
  X(ButtonMemDR, "<-", "RecallD", RecallKey(3))                        \
  X(ButtonMemER, "<-", "RecallE", RecallKey(4))                        \
  X(Button11, "<-", "RecallF", RecallKey(5))                           \
  X(ButtonM_AClr, "Clear A", "ClearA", ClearRegisterKey(0))            \
  X(ButtonM_BClr, "Clear B", "ClearB", ClearRegisterKey(1))            \
  X(ButtonM_CClr, "Clear C", "ClearC", ClearRegisterKey(2))            \
  X(ButtonM_DClr, "Clear D", "ClearD", ClearRegisterKey(3))            \
  X(ButtonM_EClr, "Clear E", "ClearE", ClearRegisterKey(4))            \
  X(ButtonM_FClr, "Clear F", "ClearF", ClearRegisterKey(5))            \
  X(ButtonErrorClr, "０で割れないエラー", "ErrorClr", ErrorClrClick()) \
  X(Button12, "不明なエラー", "Button12", Button12Click())

namespace dentaku {
inline namespace DENTAKU_VARIANT {

enum class Control {
#define DENTAKU_CONTROL_ENUM(name, caption, token, key) name,
  DENTAKU_CONTROLS(DENTAKU_CONTROL_ENUM)
#undef DENTAKU_CONTROL_ENUM
};

inline constexpr int kControlCount = 0
#define DENTAKU_CONTROL_COUNT(name, caption, token, key) +1
    DENTAKU_CONTROLS(DENTAKU_CONTROL_COUNT)
#undef DENTAKU_CONTROL_COUNT
    ;

// The control's name in the window ("ButtonKakeru").
std::string_view ControlName(Control control);
std::optional<Control> ControlFromName(std::string_view name);
// The caption the window shows on it ("×"), in UTF-8.
std::string_view ControlCaption(Control control);
// How key sequences write it ("×", "StoreA"): its caption where that names
// it alone and is one word.
std::string_view ControlToken(Control control);
std::optional<Control> ControlFromToken(std::string_view token);

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
