// The font check sees what the window really writes: with the project's font
// installed nothing is missing; a caption with a character that no font has
// is found, however hidden its button; one that only another font has is not.
#include <QFontDatabase>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

#include "WindowTest.h"
#include "WindowTestMain.h"
#include "ui/FontCheck.h"
#include "ui/Platform.h"

class FontCheckTest : public WindowTest {
  Q_OBJECT

 private slots:
  void everyCaptionDrawable() { QCOMPARE(UndrawableCaptionChars(Window().Form()), QString()); }

  void undrawableCharacterFound() {
    // A noncharacter: no font maps it. The overlay is hidden at start.
    const QString noGlyph = QString::fromUcs4(U"\U0010FFFF");
    auto* overlay = qobject_cast<QPushButton*>(Window().Control(QStringLiteral("Button12")));
    QVERIFY(overlay != nullptr && !overlay->isVisible());
    overlay->setText(overlay->text() + noGlyph + noGlyph);
    QCOMPARE(UndrawableCaptionChars(Window().Form()), noGlyph);
    QVERIFY(MissingFontWarning(noGlyph).contains(JapaneseFontRemedy()));
    QVERIFY(MissingFontWarning(noGlyph).endsWith(QLatin1Char('\n')));
    QCOMPARE(MissingFontWarning(noGlyph).count(QLatin1Char('\n')), 1);
  }

  void characterOfAFallbackFontDrawable() {
    auto* overlay = qobject_cast<QPushButton*>(Window().Control(QStringLiteral("ButtonErrorClr")));
    QVERIFY(overlay != nullptr);
    const QRawFont face = QRawFont::fromFont(overlay->font());
    // A letter of some script that the overlay's own face lacks and another
    // installed font has: Qt draws it in that font.
    const QString scripts = QString::fromUtf8("ʃǂɮΏϴЩԱאبअกᚠⰀ");
    QString fallback;
    for (const QString& family : QFontDatabase::families()) {
      QFont other(family);
      other.setStyleStrategy(QFont::NoFontMerging);
      const QRawFont otherFace = QRawFont::fromFont(other);
      for (const char32_t ch : scripts.toUcs4()) {
        if (!face.supportsCharacter(ch) && otherFace.supportsCharacter(ch)) {
          fallback = QString::fromUcs4(&ch, 1);
          break;
        }
      }
      if (!fallback.isEmpty()) break;
    }
    if (fallback.isEmpty()) QSKIP("no installed font has a letter the window's face lacks");
    overlay->setText(overlay->text() + fallback);
    QCOMPARE(UndrawableCaptionChars(Window().Form()), QString());
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<FontCheckTest>(argc, argv); }

#include "FontCheckTest.moc"
