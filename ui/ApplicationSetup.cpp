#include "ui/ApplicationSetup.h"

#include <QApplication>

#include "ui/AppIcon.h"
#include "ui/AppInfo.h"
#include "ui/QtTranslations.h"

void SetUpApplication(QApplication& app) {
  QCoreApplication::setApplicationVersion(AppVersion());
  LoadQtTranslations(app);
  // The interface is Japanese and its layout fixed: neither a right-to-left
  // language's translation nor -reverse may mirror the captions or move the
  // menu. Set explicitly, the direction stays whatever language loads later.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  QApplication::setWindowIcon(AppIcon());
  QGuiApplication::setDesktopFileName(AppId());
}
