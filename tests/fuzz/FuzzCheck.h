#pragma once
// How a fuzz target reports a broken property: it names the property and
// aborts, so that libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace dentaku::fuzz {

[[noreturn]] inline void Fail(std::string_view property, std::string_view detail = {}) {
  constexpr std::size_t kShown = 2000;
  std::fprintf(stderr, "\nproperty broken: %.*s\n", static_cast<int>(property.size()),
               property.data());
  if (!detail.empty()) {
    const std::size_t shown = detail.size() < kShown ? detail.size() : kShown;
    std::fprintf(stderr, "  %.*s%s\n", static_cast<int>(shown), detail.data(),
                 shown < detail.size() ? " ..." : "");
  }
  std::abort();
}

// A text quoted for a failure report; a long one shows its ends only.
inline std::string Quoted(std::string_view text) {
  constexpr std::size_t kEnd = 40;
  if (text.size() <= 2 * kEnd) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kEnd)) + "...\" (" + std::to_string(text.size()) +
         " chars) \"..." + std::string(text.substr(text.size() - kEnd)) + "\"";
}

}  // namespace dentaku::fuzz
