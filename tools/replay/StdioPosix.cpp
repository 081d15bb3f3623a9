#include "tools/replay/Stdio.h"

namespace dentaku::replay {

// POSIX streams have no text mode.
void UseBinaryStdio() {}

}  // namespace dentaku::replay
