// The six memory registers hold texts: store and recall copy them exactly.
#include "core/keys/Calculator.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

void Calculator::StoreKey(int reg) { Register(reg).assign(state_.Edit1.view()); }

void Calculator::RecallKey(int reg) {
  SetDisplay(Register(reg));
  state_.NewEntry = 0;
}

void Calculator::ClearRegisterKey(int reg) { Register(reg).assign(1, '0'); }

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
