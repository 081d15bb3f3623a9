/*
 * Builds the texts behind the error dialog: the quoted message of a conversion error, the closing
 * full stop, and the names cut from the program path.
 */
#include "core/Errors.h"

namespace dentaku {

namespace {

std::string QuotedNotANumber(std::string_view text) {
  constexpr std::string_view kSuffix = "' は浮動小数点数ではありません";
  std::string message;
  message.reserve(1 + text.size() + kSuffix.size());
  message += '\'';
  message.append(text);
  message.append(kSuffix);
  return message;
}

}  // namespace

EConvertError::EConvertError(std::string_view text) : Exception(QuotedNotANumber(text)) {}

// Without the unsigned cast, the last byte of a Japanese message would be negative where char is
// signed, and no "." would follow.
std::string DialogText(std::string_view message) {
  std::string text(message);
  // Bytes of a multi-byte character are all above "." in code order.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string ProgramFileName(std::string_view programPath) {
  const auto slash = programPath.find_last_of('/');
  return std::string(slash == std::string_view::npos ? programPath : programPath.substr(slash + 1));
}

std::string ApplicationTitle(std::string_view programPath) {
  std::string title = ProgramFileName(programPath);
  // With no "." in the name, find gives npos and substr keeps it whole; a name that starts with
  // "." leaves an empty title.
  title = title.substr(0, title.find('.'));
  for (std::size_t i = 1; i < title.size(); ++i) {
    if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
  }
  return title;
}

}  // namespace dentaku
