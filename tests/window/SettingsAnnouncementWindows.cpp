// The broadcast Windows makes, sent to the window: "intl" for the regional
// settings, the colour scheme's name for another.
#include <windows.h>

#include <QWidget>

#include "SettingsAnnouncement.h"

void AnnounceSettingChange(QWidget* window, bool regional) {
  const wchar_t* area = regional ? L"intl" : L"ImmersiveColorSet";
  SendMessageW(reinterpret_cast<HWND>(window->winId()), WM_SETTINGCHANGE, 0,
               reinterpret_cast<LPARAM>(area));
}
