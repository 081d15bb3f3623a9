#pragma once
// How a held key's repeats reach the program.
#include <QtGlobal>
#include <optional>

// Asks the window system to send the repeats of a held key as further
// presses with no release between them, so that a press of a key that is
// already down is a repeat and every other press is a real one, however fast
// they come. True when the window system now does so; false where it cannot,
// or where it marks the repeats itself (Qt's auto-repeat flag).
bool RequestDetectableAutoRepeat();

// Whether the key of the window system's code `scanCode` is down now;
// nothing where the window system cannot be asked.
std::optional<bool> KeyIsDown(quint32 scanCode);
