#pragma once
// The floating-point environment of the whole run: round to nearest, ties to
// even, and on the x87 unit 64-bit significand precision. Every exception
// stays masked: the faults the calculator reports (overflow, invalid
// operation, division by zero) are found by explicit checks at the steps
// that can raise them, so the window toolkit and the C library never meet an
// unmasked trap. Where the extended format is computed in software the
// hardware settings only concern doubles.
#include <cstdint>

namespace dentaku {

// The control registers that hold these settings on this CPU, without their
// sticky status flags: on x86 the x87 control word and MXCSR, on arm64 FPCR,
// elsewhere the rounding mode.
struct FloatEnv {
  std::uint32_t control[2] = {0, 0};

  friend bool operator==(const FloatEnv&, const FloatEnv&) = default;
};

// Sets the environment; called once at start-up by the program, the replay
// tool and the tests, before any arithmetic.
void InitFloatEnv();

// The environment in force now, for checks that nothing changed it.
FloatEnv CurrentFloatEnv();

// The environment that InitFloatEnv establishes.
FloatEnv CalculatorFloatEnv();

}  // namespace dentaku
