// The window as designed: every control's place, kind, caption and font, the
// window itself and its menu, the focus order, and fonts that have every glyph.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <limits>

#include "WindowTest.h"
#include "WindowTestMain.h"
#include "core/keys/Calculator.h"
#include "ui/WindowGeometry.h"

using namespace dentaku::ui;

namespace {

// Compares the real main window with two hand-written tables, one holding place, kind and caption
// in creation order, the other the order of keyboard focus. The first table becomes one test row
// per control, and each row looks its control up by object name and checks it as a push button or
// as a read-only field. The remaining tests take the window as a whole: frame and menu, names for
// assistive technology, the focus chain, and whether the fonts can draw the texts. Both tables
// must list the same controls, because one count, taken from the first, also sets the expected
// length of the focus chain and the number of children in the client area.
struct ExpectedControl {
  const char* name;
  const char* kind;
  int left, top, width, height;
  const char* text;
};

// In creation order: each control lies above those before it.
const ExpectedControl kControls[] = {
    {"ButtonClear", "TButton", 200, 160, 65, 25, "Clear"},
    {"Button1", "TButton", 0, 96, 41, 25, "1"},
    {"Button2", "TButton", 48, 96, 41, 25, "2"},
    {"Button3", "TButton", 96, 96, 41, 25, "3"},
    {"Button4", "TButton", 0, 64, 41, 25, "4"},
    {"Button5", "TButton", 48, 64, 41, 25, "5"},
    {"Button6", "TButton", 96, 64, 41, 25, "6"},
    {"Button7", "TButton", 0, 32, 41, 25, "7"},
    {"Button8", "TButton", 48, 32, 41, 25, "8"},
    {"Button9", "TButton", 96, 32, 41, 25, "9"},
    {"Button0", "TButton", 0, 128, 41, 25, "0"},
    {"Edit1", "TEdit", 0, 0, 249, 24, "0"},
    {"ButtonEq", "TButton", 0, 160, 185, 25, "="},
    {"ButtonPlus", "TButton", 144, 128, 41, 25, "＋"},
    {"ButtonAllClear", "TButton", 200, 128, 65, 25, "AllClear"},
    {"ButtonMinus", "TButton", 144, 96, 41, 25, "－"},
    {"ButtonKakeru", "TButton", 144, 64, 41, 25, "×"},
    {"ButtonWaru", "TButton", 144, 32, 41, 25, "÷"},
    {"ButtonDot", "TButton", 48, 128, 41, 25, "．"},
    {"ButtonMinPlus", "TButton", 96, 128, 41, 25, "+/-"},
    {"ButtonSqrt", "TButton", 200, 32, 41, 25, "√"},
    {"ButtonShisu", "TButton", 200, 64, 41, 25, "e^x"},
    {"ButtonPI", "TButton", 200, 96, 41, 25, "π"},
    {"EditMemA", "TEdit", 352, 0, 265, 24, "0"},
    {"ButtonM_AClr", "TButton", 616, 0, 57, 25, "Clear A"},
    {"ButtonMemAR", "TButton", 288, 0, 25, 25, "<-"},
    {"EditMemB", "TEdit", 352, 32, 265, 24, "0"},
    {"ButtonM_BClr", "TButton", 616, 32, 57, 25, "Clear B"},
    {"ButtonM_A", "TButton", 328, 0, 25, 25, "A"},
    {"ButtonM_B", "TButton", 328, 32, 25, 25, "B"},
    {"ButtonMemBR", "TButton", 288, 32, 25, 25, "<-"},
    {"ButtonMemCR", "TButton", 288, 64, 25, 25, "<-"},
    {"ButtonMemDR", "TButton", 288, 96, 25, 25, "<-"},
    {"ButtonMemER", "TButton", 288, 128, 25, 25, "<-"},
    {"Button11", "TButton", 288, 160, 25, 25, "<-"},
    {"ButtonM_C", "TButton", 328, 64, 25, 25, "C"},
    {"ButtonM_D", "TButton", 328, 96, 25, 25, "D"},
    {"ButtonM_E", "TButton", 328, 128, 25, 25, "E"},
    {"ButtonM_F", "TButton", 328, 160, 25, 25, "F"},
    {"EditMemC", "TEdit", 352, 64, 265, 24, "0"},
    {"EditMemD", "TEdit", 352, 96, 265, 24, "0"},
    {"EditMemE", "TEdit", 352, 128, 265, 24, "0"},
    {"EditMemF", "TEdit", 352, 160, 265, 24, "0"},
    {"ButtonM_CClr", "TButton", 616, 64, 57, 25, "Clear C"},
    {"ButtonM_DClr", "TButton", 616, 96, 57, 25, "Clear D"},
    {"ButtonM_EClr", "TButton", 616, 128, 57, 25, "Clear E"},
    {"ButtonM_FClr", "TButton", 616, 160, 57, 25, "Clear F"},
    {"ButtonErrorClr", "TButton", 0, 0, 673, 185, "０で割れないエラー"},
    {"Button12", "TButton", 0, 0, 673, 185, "不明なエラー"},
};
constexpr int kControlCount = static_cast<int>(std::size(kControls));

// Starts at Button1, not at the first control created: ButtonClear leads kControls but stands here
// between the two overlays. A new control needs an entry in both tables.
const char* const kFocusOrder[] = {
    "Button1",      "Button2",        "Button3",      "Button4",        "Button5",
    "Button6",      "Button7",        "Button8",      "Button9",        "Button0",
    "Edit1",        "ButtonEq",       "ButtonPlus",   "ButtonAllClear", "ButtonMinus",
    "ButtonKakeru", "ButtonWaru",     "ButtonDot",    "ButtonMinPlus",  "ButtonSqrt",
    "ButtonShisu",  "ButtonPI",       "EditMemA",     "ButtonM_AClr",   "ButtonMemAR",
    "EditMemB",     "ButtonM_BClr",   "ButtonM_A",    "ButtonM_B",      "ButtonMemBR",
    "ButtonMemCR",  "ButtonMemDR",    "ButtonMemER",  "Button11",       "ButtonM_C",
    "ButtonM_D",    "ButtonM_E",      "ButtonM_F",    "EditMemC",       "EditMemD",
    "EditMemE",     "EditMemF",       "ButtonM_CClr", "ButtonM_DClr",   "ButtonM_EClr",
    "ButtonM_FClr", "ButtonErrorClr", "ButtonClear",  "Button12",
};

// These two start hidden and cover the other keys when shown, so they are excepted from the
// visibility and reachability checks.
bool IsOverlay(const QString& name) { return name == "ButtonErrorClr" || name == "Button12"; }

// False when some character of `text` would be drawn as the font's
// "missing glyph" box, after Qt's fallback to other faces.
bool DrawnWithRealGlyphs(const QString& text, const QFont& font) {
  // The text has to be laid out as a line before the layout has glyph runs to read. The runs name
  // the glyphs finally chosen, fallback faces included, which a query of the font alone would not
  // tell.
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    // Glyph index 0 is the "missing glyph" in TrueType and OpenType fonts.
    if (run.glyphIndexes().contains(0)) return false;
  }
  // No runs at all counts as a failure, so an empty text does not pass.
  return !layout.glyphRuns().isEmpty();
}

int FontPixelsOf(const QString& name) {
  if (name == "ButtonErrorClr") return kOverlayErrorClrFontPixels;
  if (name == "Button12") return kOverlay12FontPixels;
  return kCalculatorFontPixels;
}

}  // namespace

// Qt Test pairs controlTable with controlTable_data by name and runs it once per row; the other
// slots run once each. A failed QVERIFY or QCOMPARE returns from its function at once, so later
// lines may rely on earlier checks.
class WindowLayoutTest : public WindowTest {
  Q_OBJECT

 private slots:
  void controlTable_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    for (int i = 0; i < kControlCount; ++i) {
      const ExpectedControl& c = kControls[i];
      // The object name serves as the row's tag, which is how controlTable learns which control to
      // fetch. Button5, for example, gives index 5 and QRect(48, 64, 41, 25).
      QTest::newRow(c.name) << i << c.kind << QRect(c.left, c.top, c.width, c.height)
                            << QString::fromUtf8(c.text);
    }
  }

  void controlTable() {
    QFETCH(int, index);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QWidget* client = Window().Client();
    QWidget* control = Window().Control(name);
    QVERIFY2(control != nullptr, "no control of that name in the client area");

    // Creation order is stacking order: later children lie above.
    QCOMPARE(client->children().indexOf(control), index);
    // Geometry is relative to the parent, so the table's numbers count from the client area's
    // corner, below the menu bar.
    QCOMPARE(control->geometry(), geometry);
    // isHidden() tells whether the control itself was hidden, whatever the state of its parents.
    QCOMPARE(control->isHidden(), IsOverlay(name));
    QCOMPARE(control->font().pixelSize(), FontPixelsOf(name));

    if (kind == "TButton") {
      auto* button = qobject_cast<QPushButton*>(control);
      QVERIFY2(button != nullptr, "not a push button");
      QCOMPARE(button->text(), text);
      QVERIFY(!button->autoDefault());
      QVERIFY(!button->isDefault());
      // A caption with an "&" before a letter would give the button a shortcut without anyone
      // setting one.
      QVERIFY(button->shortcut().isEmpty());
      QVERIFY(button->focusPolicy() & Qt::TabFocus);
    } else {
      auto* field = qobject_cast<QLineEdit*>(control);
      QVERIFY2(field != nullptr, "not an edit field");
      QCOMPARE(field->text(), text);
      QVERIFY(field->isReadOnly());
      // QLineEdit cuts text at its maximum length, 32767 characters by default, so the limit is
      // expected to be raised as far as it goes.
      QCOMPARE(field->maxLength(), std::numeric_limits<int>::max());
      QCOMPARE(field->cursor().shape(), Qt::IBeamCursor);
      QCOMPARE(field->layoutDirection(), Qt::LeftToRight);
      QVERIFY(field->focusPolicy() & Qt::TabFocus);
      // Typing changes nothing; the text can still be selected and copied.
      QTest::keyClicks(field, "12");
      // Two characters and one Backspace cannot cancel out: a writable field showing "0" would
      // become "012" and then "01".
      QTest::keyClick(field, Qt::Key_Backspace);
      QCOMPARE(field->text(), text);
      field->selectAll();
      QCOMPARE(field->selectedText(), text);
    }
    // With the overlays hidden every control can be reached where it lies.
    if (!IsOverlay(name)) QCOMPARE(client->childAt(geometry.center()), control);
  }

  void windowAndMenu() {
    TForm1& form = Window().Form();
    QWidget* client = Window().Client();
    QCOMPARE(form.windowTitle(), QStringLiteral("電卓（Tavelo）2006"));
    // children() counts every child object, not just widgets. A layout or timer parented to the
    // client area would break this count and could shift the stacking indices.
    QCOMPARE(client->children().size(), kControlCount);
    QCOMPARE(client->size(), QSize(kClientWidth, kClientHeight));
    QCOMPARE(client->pos(), QPoint(0, form.menuBar()->height()));
    // Leaves no room for anything but the menu bar and the client area, such as a status bar.
    QCOMPARE(form.height(), client->height() + form.menuBar()->height());
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // The frame's top-left is at the designed place, or as near to it as
    // keeps the frame on a screen too small for it there (the offscreen
    // screen is 800 pixels wide).
    const QRect available = form.screen()->availableGeometry();
    const QSize frame = form.frameGeometry().size();
    // pos() is the corner of the frame, so the limits use the frame's size, not the client's. On a
    // screen 800 wide starting at 0, a frame 679 wide may start at 121 at most, and a larger
    // kWindowLeft gives way to that.
    QCOMPARE(form.pos(),
             QPoint(std::min(kWindowLeft, available.x() + available.width() - frame.width()),
                    std::min(kWindowTop, available.y() + available.height() - frame.height())));
    // The minimum above only guards the right and bottom edges; this also catches a frame pushed
    // off the left or top.
    QVERIFY(available.contains(form.frameGeometry()));
    QCOMPARE(client->backgroundRole(), QPalette::Button);
    // The role only picks the colour; without auto-fill the widget would not paint it.
    QVERIFY(client->autoFillBackground());
    QVERIFY(!form.windowIcon().pixmap(32, 32).isNull());

    QMenuBar* menuBar = form.findChild<QMenuBar*>("MainMenu1");
    QVERIFY(menuBar != nullptr);
    QCOMPARE(menuBar->actions().size(), 1);
    auto* file = menuBar->findChild<QMenu*>("File1");
    QVERIFY(file != nullptr);
    QCOMPARE(menuBar->actions().first(), file->menuAction());
    QCOMPARE(file->title(), QStringLiteral("ファイル"));
    QCOMPARE(file->actions().size(), 1);
    QAction* exit = file->actions().first();
    QCOMPARE(exit->objectName(), QStringLiteral("Exit1"));
    QCOMPARE(exit->text(), QStringLiteral("終了"));
    QVERIFY(exit->shortcut().isEmpty());
    // The window has no shortcuts of its own.
    for (const QAction* action : form.findChildren<QAction*>()) {
      QVERIFY2(action->shortcuts().isEmpty(), qPrintable(action->text()));
    }
  }

  // Keys whose captions look alike must still be told apart by assistive
  // technology; the overlays are named too.
  void accessibleNamesTellKeysApart() {
    QSet<QString> seen;
    for (const QPushButton* button : Window().Client()->findChildren<QPushButton*>()) {
      // The caption stands in where no accessible name is set. Six keys share the caption "<-", so
      // the second of them without a name of its own would fail here.
      const QString said =
          button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
      QVERIFY2(!seen.contains(said), qPrintable(button->objectName() + ": " + said));
      seen.insert(said);
    }
    // A unique caption such as "A" passes the loop above unaided, so names that must be set
    // explicitly are checked separately.
    for (const char* name : {"ButtonErrorClr", "Button12", "ButtonMemAR", "ButtonM_A"}) {
      QVERIFY2(!Window().Control(name)->accessibleName().isEmpty(), name);
    }
  }

  void focusOrder() {
    QStringList expected;
    for (const char* name : kFocusOrder) expected << QString::fromLatin1(name);
    QCOMPARE(expected.size(), kControlCount);

    // The whole chain, hidden overlays included, from the first control round.
    QStringList chain;
    QWidget* first = Window().Control("Button1");
    QWidget* widget = first;
    // The focus chain is a ring that also runs through widgets outside the client area, which are
    // passed over. The length limit ends the walk if the ring never comes back to Button1, and the
    // one surplus entry then makes the comparison fail.
    do {
      if (widget->parentWidget() == Window().Client()) chain << widget->objectName();
      widget = widget->nextInFocusChain();
    } while (widget != first && chain.size() <= kControlCount);
    QCOMPARE(chain, expected);

    // Tab skips the hidden overlays; a focused key is pressed with Space.
    TForm1& form = Window().Form();
    form.activateWindow();
    // Without an active window the application has no focus widget, and the key clicks below would
    // have no target.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // From here one Tab must pass over ButtonErrorClr to ButtonClear, and the next over Button12
    // and round to Button1, so two presses cover both overlays and the wrap.
    Window().Control("ButtonM_FClr")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ButtonClear"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(Window().DisplayText(), QStringLiteral("1"));
  }

  // The face found for each key's font has every glyph of its caption, so no
  // caption shows boxes; the menu and the boxes, in the platform's fonts, may
  // draw on its fallback faces but must not show boxes either.
  void fontsHaveEveryGlyph() {
    for (const QPushButton* button : Window().Client()->findChildren<QPushButton*>()) {
      const QString caption = button->text();
      // QFont holds what was asked for, QFontInfo what was found; comparing them exposes a silent
      // substitution of face or size.
      const QFontInfo info(button->font());
      // One of the faces asked for, not whatever the system fell back on.
      QVERIFY2(button->font().families().contains(info.family()),
               qPrintable(caption + ": " + info.family()));
      QCOMPARE(info.pixelSize(), button->font().pixelSize());
      const QFontMetrics metrics(button->font());
      // Goes by whole code points, so a character stored as a surrogate pair is looked up once and
      // not as two halves.
      for (const char32_t c : caption.toUcs4()) {
        QVERIFY2(metrics.inFontUcs4(c),
                 qPrintable(caption + " lacks U+" + QString::number(c, 16).toUpper()));
      }
    }
    TForm1& form = Window().Form();
    QVERIFY(DrawnWithRealGlyphs(form.File1->title(), form.MainMenu1->font()));
    QVERIFY(DrawnWithRealGlyphs(form.Exit1->text(), form.File1->font()));
    // Takes the font Qt would give a message box, so the refusal's texts are checked without
    // opening one.
    for (const std::string_view text : {dentaku::kRefusalText, dentaku::kRefusalCaption}) {
      QVERIFY(DrawnWithRealGlyphs(QString::fromUtf8(text), QApplication::font("QMessageBox")));
    }
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<WindowLayoutTest>(argc, argv); }

#include "WindowLayoutTest.moc"
