#pragma once
// The errors that end a key operation, each with the fixed message that the
// error dialog shows, and the two text rules of that dialog.
#include <exception>
#include <string>
#include <string_view>

namespace dentaku {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

class EExternal : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EExternal"; }
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
  const char* ClassName() const noexcept override { return "EMathError"; }
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("浮動小数点数のオーバーフロー") {}
  const char* ClassName() const noexcept override { return "EOverflow"; }
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("不正な浮動小数点数演算命令") {}
  const char* ClassName() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("0 による浮動小数点数除算") {}
  const char* ClassName() const noexcept override { return "EZeroDivide"; }
};

// Underflow is never trapped, so nothing raises this; it completes the family.
class EUnderflow : public EMathError {
 public:
  EUnderflow() : EMathError("浮動小数点数のアンダーフロー") {}
  const char* ClassName() const noexcept override { return "EUnderflow"; }
};

// A text that is no number; the message quotes the whole text, blanks included.
class EConvertError : public Exception {
 public:
  explicit EConvertError(std::string_view text);
  const char* ClassName() const noexcept override { return "EConvertError"; }
};

class EVariantError : public Exception {
 public:
  EVariantError() : Exception("バリアントの型変換が不正です") {}
  const char* ClassName() const noexcept override { return "EVariantError"; }
};

// The error dialog's text: the message, with "." appended unless the message
// is empty or its last byte is "." or below in code order.
std::string DialogText(std::string_view message);

// The program file's name without its folder.
std::string ProgramFileName(std::string_view programPath);

// The application title: the file name cut at its first ".", every letter
// after the first in lower case ("MYPROG.EXE" gives "Myprog").
std::string ApplicationTitle(std::string_view programPath);

}  // namespace dentaku
