#pragma once
// What the program sets on its application object before it makes its
// window: its version, Qt's texts in the user's language, its icon, its
// desktop name, and a layout from left to right in every language.
class QApplication;

void SetUpApplication(QApplication& app);
