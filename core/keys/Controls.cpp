/*
 * Answers questions about a control's texts from one table, expanded from DENTAKU_CONTROLS in the
 * enum's order, so a control's value is its index. Lookups by text scan the same table and give
 * nullopt when nothing matches.
 */
#include "core/keys/Controls.h"

#include <array>

namespace dentaku {
inline namespace DENTAKU_VARIANT {

namespace {

struct ControlTexts {
  std::string_view name;
  std::string_view caption;
  std::string_view token;
};

constexpr std::array<ControlTexts, kControlCount> kTexts = {{
#define DENTAKU_CONTROL_TEXTS(name, caption, token, key) {#name, caption, token},
    DENTAKU_CONTROLS(DENTAKU_CONTROL_TEXTS)
#undef DENTAKU_CONTROL_TEXTS
}};

const ControlTexts& TextsOf(Control control) { return kTexts[static_cast<int>(control)]; }

template <std::string_view ControlTexts::*field>
std::optional<Control> Find(std::string_view text) {
  // The first match wins, so a field searched here needs distinct texts. Names and tokens have
  // them; captions do not, as "<-" stands on six controls.
  for (int i = 0; i < kControlCount; ++i) {
    if (kTexts[i].*field == text) return static_cast<Control>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view ControlName(Control control) { return TextsOf(control).name; }
std::optional<Control> ControlFromName(std::string_view name) {
  return Find<&ControlTexts::name>(name);
}

std::string_view ControlCaption(Control control) { return TextsOf(control).caption; }

std::string_view ControlToken(Control control) { return TextsOf(control).token; }
std::optional<Control> ControlFromToken(std::string_view token) {
  return Find<&ControlTexts::token>(token);
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
