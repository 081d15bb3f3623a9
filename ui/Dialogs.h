#pragma once
// The three kinds of message box, as modal Qt dialogs. Returns when the user
// has closed the box.
#include "core/keys/WindowOps.h"

class QWidget;

// `mainWindow` may be null while the program starts.
void ShowMessageBox(QWidget* mainWindow, const dentaku::MessageBox& box);
