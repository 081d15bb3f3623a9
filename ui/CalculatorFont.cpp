#include "ui/CalculatorFont.h"

#include <QStringList>

QFont CalculatorFont(int pixelSize) {
  QFont font;
  // The face of the design, which Japanese Windows has (under its Japanese
  // or its English name); then the Japanese faces of other Windows
  // installations; then the proportional IPA face of Linux desktops, and the
  // fixed-pitch one, which still has every glyph.
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                    QStringLiteral("Meiryo UI"), QStringLiteral("Yu Gothic UI"),
                    QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}
