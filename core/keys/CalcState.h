#pragma once
// The calculator's whole state: six variables, the texts of the display and
// the six memory registers, and the visibility of the two error overlays.
// One set exists per program run; the window only mirrors it.
#include <array>
#include <cstdint>
#include <string>

#include "core/extended/Variant.h"
#include "core/keys/DisplayEntry.h"
#include "core/numbertext/NumberTexts.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

inline constexpr int kRegisterCount = 6;  // memory registers A to F

// Codes of PendingOp.
enum PendingOpCode : std::int32_t {
  kOpNone = 0,
  kOpAdd = 1,
  kOpSubtract = 2,
  kOpMultiply = 3,
  kOpDivide = 4,
};

struct CalcState {
  // The display reads its decimal mark from `texts`, which must outlive it.
  explicit CalcState(const NumberTexts& texts) : Edit1(texts, "0") {}

  double Accum = +0.0;          // the running left-hand value
  double Operand = +0.0;        // the right-hand value last read from the display
  double EqResult = +0.0;       // what "=" computes before copying it to Accum
  double RepeatOperand = +0.0;  // the operand that further "=" reuse; 0 means none
  std::int32_t PendingOp = kOpNone;
  std::int32_t NewEntry = 0;  // 1 when the next entry key starts a new number

  DisplayEntry Edit1;
  std::array<std::string, kRegisterCount> EditMem{"0", "0", "0", "0", "0", "0"};

  bool ButtonErrorClrVisible = false;  // the division-by-zero overlay
  bool Button12Visible = false;        // the broken-entry overlay
};

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
