#pragma once
// The three kinds of message box, as modal Qt dialogs. Returns when the user
// has closed the box.
#include "core/keys/WindowOps.h"

class QString;
class QStyle;
class QWidget;

// `mainWindow` may be null while the program starts.
void ShowMessageBox(QWidget* mainWindow, const dentaku::MessageBox& box);

// The least width of a box whose title bar shows all of `caption` beside the
// frame's buttons.
int CaptionFitWidth(const QString& caption, const QStyle* style);
