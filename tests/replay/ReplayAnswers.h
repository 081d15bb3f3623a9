#pragma once
// The replay tool's answers as the replay tests read and expect them.
#include <string>
#include <string_view>

#include "core/keys/WindowOps.h"
#include "tests/common/ErrorTexts.h"
#include "tools/replay/Json.h"

namespace dentaku::replay {

// The value of the member `name` of a one-line JSON answer as written there,
// a string with its quotes, or "(missing)".
inline std::string Field(std::string_view answer, std::string_view name) {
  // Appended, not "literal" + std::string, on which GCC 12 warns falsely.
  std::string key = "\"";
  key.append(name).append("\":");
  const std::size_t start = answer.find(key);
  if (start == std::string_view::npos) return "(missing)";
  const std::size_t valueStart = start + key.size();
  const std::size_t end = answer[valueStart] == '"' ? answer.find('"', valueStart + 1) + 1
                                                    : answer.find_first_of(",}", valueStart);
  return std::string(answer.substr(valueStart, end - valueStart));
}

// What the "boxes" array of a click's answer lists, without its brackets.
inline std::string BoxesListed(std::string_view answer) {
  constexpr std::string_view kKey = "\"boxes\":[";
  const std::size_t start = answer.find(kKey);
  if (start == std::string_view::npos) return "(missing)";
  const std::size_t first = start + kKey.size();
  return std::string(answer.substr(first, answer.size() - first - 2));  // up to "]}"
}

// A box as an answer lists it.
inline std::string BoxJson(const MessageBox& box) {
  const char* kind = box.kind == BoxKind::Math      ? "math"
                     : box.kind == BoxKind::Refusal ? "refusal"
                                                    : "error";
  return std::string("{\"kind\":\"") + kind + "\",\"caption\":" + JsonString(box.caption) +
         ",\"text\":" + JsonString(box.text) + "}";
}

// The answer to a conversion request that `error` refuses.
inline std::string ErrorAnswer(const testing::ExpectedError& error) {
  return "{\"error\":" + JsonString(error.className) + ",\"message\":" + JsonString(error.message) +
         "}";
}

}  // namespace dentaku::replay
