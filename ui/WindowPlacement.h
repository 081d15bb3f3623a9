#pragma once
// Where a window goes on the screen: at its designed place when it fits
// there, otherwise moved as little as puts it wholly on the screen's
// available area. A window larger than that area keeps its top-left corner,
// its title bar and menu, on it.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// `designed` and the result are the top-left corner of the window's frame;
// `frame` is the size of the window with its frame.
QPoint PlaceWindow(QPoint designed, QSize frame, QRect available);

// Puts `window` at `designed` as PlaceWindow says, now and again when the
// window is shown and its frame is known.
void KeepOnScreen(QWidget* window, QPoint designed);
