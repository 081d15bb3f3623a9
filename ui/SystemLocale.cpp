#include "ui/SystemLocale.h"

#include <QLocale>

#include "core/DecimalMark.h"

void ApplySystemDecimalMark() {
  dentaku::SetDecimalMark(QLocale::system().decimalPoint().toStdString());
}
