#include "ui/CalculatorFont.h"

#include <QStringList>

QFont CalculatorFont(int pixelSize) {
  QFont font;
  // The proportional IPA face stands in for the proportional original; the
  // fixed-pitch one still has every glyph.
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("IPAGothic")});
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}
