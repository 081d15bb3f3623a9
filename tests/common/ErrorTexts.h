#pragma once
// The error texts and boxes that the tests expect, written out once: each
// error's class and message, the form in which the conversion tests report a
// refusal, and the boxes the keys show. Header only and free of GoogleTest
// and Qt, so that the fuzz targets, the window tests and the benchmark can
// use it as well.
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/keys/WindowOps.h"

namespace dentaku::testing {

// An error as the user reads it: the class that raised it and its message.
struct ExpectedError {
  std::string className;
  std::string message;

  // "EOverflow: 浮動小数点数のオーバーフロー", as ErrorOf reports an error.
  std::string Reported() const { return className + ": " + message; }
};

// A raised error in the same form.
inline std::string Reported(const Exception& error) {
  return std::string(error.ClassName()) + ": " + error.Message();
}

inline ExpectedError OverflowError() { return {"EOverflow", "浮動小数点数のオーバーフロー"}; }
inline ExpectedError InvalidOpError() { return {"EInvalidOp", "不正な浮動小数点数演算命令"}; }
inline ExpectedError ZeroDivideError() { return {"EZeroDivide", "0 による浮動小数点数除算"}; }
inline ExpectedError UnderflowError() { return {"EUnderflow", "浮動小数点数のアンダーフロー"}; }
inline ExpectedError VariantError() { return {"EVariantError", "バリアントの型変換が不正です"}; }
// The refusal of a text that is no number quotes the whole text.
inline ExpectedError NoNumberError(std::string_view text) {
  // Appended to a string that exists, not to a literal: GCC 12 warns falsely
  // (-Wrestrict) on "literal" + std::string.
  std::string message = "'";
  message.append(text).append("' は浮動小数点数ではありません");
  return {"EConvertError", message};
}

// The caption of the calculator's boxes where the program file is
// "/usr/bin/dentaku", as in the key tests, or "dentaku", as in the replay tool.
inline constexpr std::string_view kDentakuCaption = "dentaku";

// What the error dialog shows for `message`. Every message a key can raise
// ends in a character above ".", so a full stop always follows.
inline std::string ErrorDialogText(std::string_view message) { return std::string(message) + "."; }

inline MessageBox ErrorDialog(std::string_view message,
                              std::string_view caption = kDentakuCaption) {
  return {BoxKind::Error, std::string(caption), ErrorDialogText(message)};
}

inline MessageBox ErrorDialog(const ExpectedError& error,
                              std::string_view caption = kDentakuCaption) {
  return ErrorDialog(error.message, caption);
}

// The maths library's report of a square root of a negative number; its
// caption is the program file's name.
inline MessageBox SqrtDomainReport(std::string_view caption = kDentakuCaption) {
  return {BoxKind::Math, std::string(caption), "sqrt: DOMAIN error"};
}

// The refusal of "e^x" above its limit, with a caption of its own.
inline MessageBox ExpRefusal() {
  return {BoxKind::Refusal, "★★オーバーフロー寸前★★", "この処理は実行されませんでした"};
}

}  // namespace dentaku::testing
