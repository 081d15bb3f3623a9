// The boxes: wide enough for their whole caption in a window manager's title
// bar, and Qt's own texts in the language of the locale.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "WindowTest.h"
#include "WindowTestMain.h"
#include "core/keys/Calculator.h"
#include "ui/QtTranslations.h"

namespace {

// Keeps the width of every message box as it closes.
class WidthRecorder : public QObject {
 public:
  QList<int> widths;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) widths.append(box->width());
    }
    return false;
  }
};

}  // namespace

class DialogsTest : public WindowTest {
  Q_OBJECT

 private slots:
  // The e^x refusal, through the window: the box is at least as wide as its
  // caption in a bold title font beside a title bar's icon and three buttons,
  // each about as wide as the bar is high.
  void refusalShowsItsWholeCaption() {
    WidthRecorder recorder;
    qApp->installEventFilter(&recorder);
    Window().ClickAll({"Button7", "Button0", "Button9", "ButtonDot", "Button5", "ButtonShisu"});
    qApp->removeEventFilter(&recorder);
    const QList<SeenBox> boxes = Window().Boxes().Take();
    QCOMPARE(boxes.size(), 1);
    const QString caption = QString::fromUtf8(dentaku::kRefusalCaption.data(),
                                              qsizetype(dentaku::kRefusalCaption.size()));
    QCOMPARE(boxes[0].caption, caption);
    QCOMPARE(recorder.widths.size(), 1);
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int barHeight = metrics.height() + 8;
    QVERIFY2(recorder.widths[0] >= metrics.horizontalAdvance(caption) + 4 * barHeight,
             qPrintable(QStringLiteral("box %1 px, caption %2 px")
                            .arg(recorder.widths[0])
                            .arg(metrics.horizontalAdvance(caption))));
  }

  // Under a Japanese locale the boxes' OK button and the fields' context menu
  // read Japanese.
  void qtTextsInJapanese() {
    const QString directory = QtTranslationsFolder();
    QTranslator probe;
    if (!probe.load(QStringLiteral("qtbase_ja"), directory)) {
      QSKIP("Qt's Japanese translations (qt6-translations-l10n) are not installed");
    }
    // Japanese keeps "OK" as it is; "Cancel" shows that the buttons are
    // translated.
    const QString okJa = probe.translate("QPlatformTheme", "OK");
    const QString cancelJa = probe.translate("QPlatformTheme", "Cancel");
    const QString copyJa = probe.translate("QLineEdit", "&Copy");
    const QString selectAllJa = probe.translate("QLineEdit", "Select All");
    QVERIFY(!okJa.isEmpty());
    QVERIFY(!cancelJa.isEmpty() && cancelJa != QLatin1String("Cancel"));
    QVERIFY(!copyJa.isEmpty() && copyJa != QLatin1String("&Copy"));
    QVERIFY(!selectAllJa.isEmpty() && selectAllJa != QLatin1String("Select All"));

    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QTranslator* loaded = LoadQtTranslations(*qApp);
    QLocale::setDefault(saved);
    QVERIFY(loaded != nullptr);

    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("c"), QStringLiteral("t"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    const QString okText = box.button(QMessageBox::Ok)->text();
    const QString cancelText = box.button(QMessageBox::Cancel)->text();
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList menuTexts;
    for (const QAction* action : menu->actions()) menuTexts.append(action->text());
    QCoreApplication::removeTranslator(loaded);
    delete loaded;

    QCOMPARE(okText, okJa);
    QCOMPARE(cancelText, cancelJa);
    // Menu texts may carry a shortcut after a tab.
    for (QString& text : menuTexts) text = text.section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(menuTexts.contains(copyJa), qPrintable(menuTexts.join('|')));
    QVERIFY2(menuTexts.contains(selectAllJa), qPrintable(menuTexts.join('|')));
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<DialogsTest>(argc, argv); }

#include "DialogsTest.moc"
