#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* LoadQtTranslations(QCoreApplication& app) {
  const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&app);
  // "qtbase" holds the widgets' texts; the "qt" file would pull in every module.
  if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), directory)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}
