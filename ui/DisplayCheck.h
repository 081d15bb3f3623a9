#pragma once
// Whether the window system can be reached, checked before the application
// object exists: without a display Qt would abort with a core dump.

// A line for standard error that says what to do instead.
inline constexpr const char* kNoDisplayMessage =
    "dentaku: cannot open a display (no reachable X server or Wayland compositor); "
    "to run without a screen use: xvfb-run dentaku\n";

bool CanOpenDisplay(int argc, char** argv);

// Closes what the check opened; called once the application object has
// connected to the display.
void ReleaseDisplayCheck();
