// Builds without X11. The other window systems mark a held key's repeats
// themselves (Windows from the key's previous state, Qt's Wayland plugin from
// its own repeat timer), and Qt's auto-repeat flag tells them apart.
#include "ui/KeyRepeat.h"

bool RequestDetectableAutoRepeat() { return false; }

std::optional<bool> KeyIsDown(quint32) { return std::nullopt; }
