#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* LoadQtTranslations(QCoreApplication& app) {
  // The program's own copy where it has one (a static Qt has no folder).
  const QString embedded = QStringLiteral(":/qt-translations");
  const QString directory = QDir(embedded).exists()
                                ? embedded
                                : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&app);
  // "qtbase" holds the widgets' texts; the "qt" file would pull in every module.
  if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), directory)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}
