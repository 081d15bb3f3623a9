#pragma once
// The worked key sequences: what a calculator fresh from start-up shows and
// holds after each. One table for the key tests, which press the rows on the
// core, for the replay test, which clicks them through the built tool, and
// for the key benchmark, which checks its mix of calculations against them.
// Keys are written as tests/common/KeyTokens.h reads them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/keys/WindowOps.h"

namespace dentaku::testing {

// The state after the last key. The overlays are always checked; the other
// fields only where a row gives them.
struct ExpectedState {
  std::optional<double> accum = {};  // compared bit for bit, the sign of zero too
  std::optional<double> operand = {};
  std::optional<double> eqResult = {};
  std::optional<double> repeatOperand = {};
  std::optional<int> pendingOp = {};
  std::optional<int> newEntry = {};
  bool divZeroOverlay = false;
  bool brokenEntryOverlay = false;
};

struct KeySequence {
  std::string keys;
  // The display after each token; a row that gives a single display for
  // several tokens gives the display after the last.
  std::vector<std::string> displays;
  std::vector<MessageBox> boxes = {};  // every box shown on the way, in order
  ExpectedState state = {};

  const std::string& FinalDisplay() const { return displays.back(); }
  // Of the displays after each token, those that the row gives.
  std::vector<std::string> Checked(const std::vector<std::string>& afterEachToken) const;
};

// Built on first use, after main has set the floating-point environment,
// since some expected values are computed.
const std::vector<KeySequence>& WorkedKeySequences();

// The row whose keys are exactly `keys`, or nullptr.
const KeySequence* FindWorkedKeySequence(std::string_view keys);

}  // namespace dentaku::testing
