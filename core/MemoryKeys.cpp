// The six memory registers hold texts: store and recall copy them exactly.
#include "core/Calculator.h"

namespace dentaku {

void Calculator::StoreKey(int reg) { state_.EditMem[reg].assign(state_.Edit1.view()); }

void Calculator::RecallKey(int reg) {
  SetDisplay(state_.EditMem[reg]);
  state_.NewEntry = 0;
}

void Calculator::ClearRegisterKey(int reg) { state_.EditMem[reg].assign(1, '0'); }

}  // namespace dentaku
