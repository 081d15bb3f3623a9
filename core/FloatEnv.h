#pragma once
// The floating-point environment of the whole run: round to nearest, ties to
// even, 64-bit significand precision on the x87 unit. Every exception stays
// masked: the faults the calculator reports (overflow, invalid operation,
// division by zero) are found by explicit checks at the steps that can raise
// them, so the window toolkit and the C library never meet an unmasked trap.
#include <cstdint>

namespace dentaku {

struct FloatEnv {
  std::uint16_t x87Control = 0;  // x87 control word
  std::uint32_t mxcsrControl = 0;  // MXCSR without its sticky status flags

  friend bool operator==(const FloatEnv&, const FloatEnv&) = default;
};

// The x87 control word in force: all exceptions masked (0x3F), 64-bit
// precision (0x300), round to nearest (0x000).
inline constexpr std::uint16_t kX87ControlWord = 0x037F;
// MXCSR: all exceptions masked, round to nearest, no flush-to-zero.
inline constexpr std::uint32_t kMxcsrControl = 0x1F80;

// Sets the environment; called once at start-up by the program, the replay
// tool and the tests, before any arithmetic.
void InitFloatEnv();

// The environment in force now, for checks that nothing changed it.
FloatEnv CurrentFloatEnv();

// The environment that InitFloatEnv establishes.
constexpr FloatEnv CalculatorFloatEnv() { return {kX87ControlWord, kMxcsrControl}; }

}  // namespace dentaku
