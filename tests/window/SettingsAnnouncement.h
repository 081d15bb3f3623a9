#pragma once
// Makes the system's announcement that a setting changed reach the window,
// as the platform makes it (SettingsAnnouncement*.cpp, one per platform):
// of the regional settings, or of another setting.
class QWidget;

void AnnounceSettingChange(QWidget* window, bool regional);
