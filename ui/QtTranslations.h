#pragma once
// Qt's own texts (the fields' context menu, the boxes' standard buttons) in
// the language of the system locale, as Qt applications load them.
#include <QString>

class QCoreApplication;
class QTranslator;

// Where Qt's translations are: the program's own copy where it has one (a
// static Qt has no folder), Qt's folder otherwise.
QString QtTranslationsFolder();

// Installs the translator for QLocale()'s languages into `app`, which owns
// it; null when Qt has none for them (English needs none).
QTranslator* LoadQtTranslations(QCoreApplication& app);
