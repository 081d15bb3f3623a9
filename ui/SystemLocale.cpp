/*
 * Asks Qt's system locale for the decimal separator and returns it as UTF-8.
 */
#include "ui/SystemLocale.h"

#include <QLocale>

std::string SystemDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }
