// Qt's own event: the application passes it on to every window.
#include <QApplication>
#include <QEvent>

#include "SettingsAnnouncement.h"

void AnnounceSettingChange(QWidget*, bool regional) {
  QEvent event(regional ? QEvent::LocaleChange : QEvent::ApplicationPaletteChange);
  QApplication::sendEvent(qApp, &event);
}
