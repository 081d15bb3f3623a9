// The font check sees what the window really writes: with the project's font
// installed nothing is missing; a caption with a character that no font has
// is found, however hidden its button.
#include <QPushButton>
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
};

int main(int argc, char* argv[]) { return RunWindowTest<FontCheckTest>(argc, argv); }

#include "FontCheckTest.moc"
