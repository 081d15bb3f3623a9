/*
 * Picks one folder, embedded resources before Qt's own, and installs the catalogue found there for
 * the default locale.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString QtTranslationsFolder() {
  const QString embedded = QStringLiteral(":/qt-translations");
  return QDir(embedded).exists() ? embedded : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* LoadQtTranslations(QCoreApplication& app) {
  const QString directory = QtTranslationsFolder();
  auto* translator = new QTranslator(&app);
  // "qtbase" holds the widgets' texts; the "qt" file would pull in every module.
  if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), directory)) {
    // The application is already its parent, so without this the empty translator would stay in
    // memory until the application is destroyed.
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}
