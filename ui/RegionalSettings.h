#pragma once
// The system's announcements that the user's regional settings have changed,
// after which the decimal separator is read again. Qt tells of them with
// QEvent::LocaleChange on some platforms only; on Windows the system
// broadcasts WM_SETTINGCHANGE with "intl". One implementation per platform
// (RegionalSettingsGeneric.cpp, RegionalSettingsWindows.cpp), chosen by the
// build.
#include <functional>

class QWidget;

// Calls `changed` after each announcement, for as long as `window` lives.
void WatchRegionalSettings(QWidget* window, std::function<void()> changed);
