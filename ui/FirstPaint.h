#pragma once
// Work that can wait until the window is on the screen.
#include <functional>

class QWidget;

// Runs `work` once, after the first paint of `window` or of any of its
// controls: queued behind that paint, so that the window has reached the
// screen by then.
void AfterFirstPaint(QWidget& window, std::function<void()> work);
