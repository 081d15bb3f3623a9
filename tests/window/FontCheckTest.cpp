// The font check sees what the window really writes: with the project's font
// installed nothing is missing; a caption with a character that no font has
// is found, however hidden its button; one that only another font has is not.
#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

#include "WindowTest.h"
#include "WindowTestMain.h"
#include "ui/FontCheck.h"
#include "ui/Platform.h"

namespace {

// What the check answers by definition: each character of each caption asked
// of its control's font with every fallback merged in, in the check's order.
QString MergedFontsLack(const TForm1& form) {
  QString missing;
  const auto check = [&missing](const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    for (const char32_t ch : text.toUcs4()) {
      const QString one = QString::fromUcs4(&ch, 1);
      if (ch > U' ' && ch != U'&' && !missing.contains(one) && !metrics.inFontUcs4(ch)) {
        missing += one;
      }
    }
  };
  for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    check(button->text(), button->font());
  }
  check(form.File1->menuAction()->text(), form.MainMenu1->font());
  check(form.Exit1->text(), form.File1->font());
  return missing;
}

}  // namespace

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

  // The faces asked first give the merged fonts' answer: for characters of
  // every script, one in 53 up to U+31FFF, on every key, both overlays and
  // the menu, in rounds of a dozen a caption.
  void sameAnswerAsTheMergedFonts() {
    TForm1& form = Window().Form();
    const QList<QAbstractButton*> buttons = form.findChildren<QAbstractButton*>();
    char32_t ch = 0x21;
    const auto next = [&ch](int count) {
      QString text;
      for (int i = 0; i < count; ++i, ch += 53) {
        if (ch < 0xD800 || ch >= 0xE000) text += QString::fromUcs4(&ch, 1);
      }
      return text;
    };
    int rounds = 0;
    for (; ch < 0x32000; ++rounds) {
      for (QAbstractButton* button : buttons) button->setText(next(12));
      form.File1->menuAction()->setText(next(6));
      form.Exit1->setText(next(6));
      const QString expected = MergedFontsLack(form);
      QVERIFY(!expected.isEmpty());  // no font has every character
      QCOMPARE(UndrawableCaptionChars(form), expected);
    }
    QCOMPARE(rounds, 8);
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<FontCheckTest>(argc, argv); }

#include "FontCheckTest.moc"
