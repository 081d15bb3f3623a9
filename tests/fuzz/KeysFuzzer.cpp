// Reads the input as key presses on one calculator: a byte below 252 clicks
// control (byte mod 42); 252 and 253 switch the decimal mark to ",", 254 and
// 255 back to ".". After every key: nothing escapes the click, the numeric
// flags keep their ranges, the floating-point environment is unchanged and
// the key did what its rule says (KeyRules).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/extended/FloatEnv.h"
#include "core/keys/Calculator.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/KeyRules.h"

namespace {

using namespace dentaku;
using namespace dentaku::fuzz;

// Inputs are cut here so that displays, and runs, stay short.
constexpr std::size_t kMaxKeys = 10000;
constexpr int kFirstMarkByte = 6 * kControlCount;  // 252
constexpr std::string_view kProgramPath = "/usr/bin/dentaku";

// Records the boxes of the current key and answers each with OK at once.
class CountingWindow : public WindowOps {
 public:
  void ShowBox(const MessageBox& box) override { boxes.push_back(box); }
  void CloseMainWindow() override { Fail("a key closed the main window"); }

  std::vector<MessageBox> boxes;
};

void ClickChecked(Calculator& calculator, Control control) {
  try {
    calculator.Click(control);
  } catch (const std::exception& error) {
    Fail("an exception escaped Click", std::string(ControlName(control)) + ": " + error.what());
  } catch (...) {
    Fail("an exception escaped Click", ControlName(control));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CountingWindow window;
  Calculator calculator(window, kProgramPath, NumberTexts('.'));
  const std::size_t keys = size < kMaxKeys ? size : kMaxKeys;
  for (std::size_t i = 0; i < keys; ++i) {
    if (data[i] >= kFirstMarkByte) {
      calculator.SetDecimalMark(data[i] < kFirstMarkByte + 2 ? "," : ".");
      continue;
    }
    const auto control = static_cast<Control>(data[i] % kControlCount);
    const CalcState before = calculator.State();
    window.boxes.clear();
    ClickChecked(calculator, control);
    const CalcState& after = calculator.State();
    if (after.PendingOp < kOpNone || after.PendingOp > kOpDivide) {
      Fail("PendingOp out of 0..4", std::to_string(after.PendingOp));
    }
    if (after.NewEntry != 0 && after.NewEntry != 1) {
      Fail("NewEntry out of 0..1", std::to_string(after.NewEntry));
    }
    if (!(CurrentFloatEnv() == CalculatorFloatEnv())) {
      Fail("floating-point environment changed", ControlName(control));
    }
    CheckKeyRule(control, before, after, window.boxes, kProgramPath, calculator.Texts().Mark());
  }
  return 0;
}
