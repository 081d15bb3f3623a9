#pragma once
// Qt's own texts (the fields' context menu, the boxes' standard buttons) in
// the language of the system locale, as Qt applications load them.
class QCoreApplication;
class QTranslator;

// Installs the translator for QLocale()'s languages into `app`, which owns
// it; null when Qt has none for them (English needs none).
QTranslator* LoadQtTranslations(QCoreApplication& app);
