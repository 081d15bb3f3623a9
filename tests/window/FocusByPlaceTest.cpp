// The arrow keys move the focus by the controls' places and press nothing;
// an error overlay shown takes every arrow from the controls it covers.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WindowTest.h"
#include "WindowTestMain.h"

class FocusByPlaceTest : public WindowTest {
  Q_OBJECT

 private:
  QWidget* Focus(const QString& name) {
    QWidget* control = Window().Control(name);
    Window().Form().activateWindow();
    control->setFocus(Qt::TabFocusReason);
    return QApplication::focusWidget();
  }

  static Qt::Key KeyOf(const QString& word) {
    if (word == QLatin1String("Left")) return Qt::Key_Left;
    if (word == QLatin1String("Right")) return Qt::Key_Right;
    if (word == QLatin1String("Up")) return Qt::Key_Up;
    if (word == QLatin1String("Down")) return Qt::Key_Down;
    if (word == QLatin1String("Space")) return Qt::Key_Space;
    qFatal("no key %s", qPrintable(word));
  }

  // Presses each key of `keys` ("Up Space ...") on whatever has the focus.
  static void Press(const QString& keys) {
    for (const QString& word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      QWidget* focused = QApplication::focusWidget();
      QVERIFY2(focused != nullptr, "nothing has the focus");
      QTest::keyClick(focused, KeyOf(word));
    }
  }

  static QString FocusedName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
  }

 private slots:
  // Rows and columns of the keypad and the memory block, their edges, and
  // the fields, which Up and Down leave and reach.
  void movesByPlace_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("to");
    const struct {
      const char* from;
      const char* arrow;
      const char* to;
    } rows[] = {
        {"Button1", "Right", "Button2"},
        {"Button3", "Right", "ButtonMinus"},
        {"ButtonMinus", "Right", "ButtonPI"},
        {"ButtonPI", "Right", "ButtonMemDR"},
        {"ButtonMemDR", "Right", "ButtonM_D"},
        {"ButtonM_D", "Right", "EditMemD"},
        {"ButtonM_DClr", "Left", "EditMemD"},
        {"ButtonM_AClr", "Right", "ButtonM_AClr"},
        {"ButtonM_AClr", "Down", "ButtonM_BClr"},
        {"Button7", "Left", "Button7"},
        {"Button1", "Up", "Button4"},
        {"Button7", "Up", "Edit1"},
        {"ButtonSqrt", "Up", "Edit1"},
        {"Button0", "Down", "ButtonEq"},
        {"ButtonMinPlus", "Down", "ButtonEq"},
        {"ButtonAllClear", "Down", "ButtonClear"},
        {"ButtonEq", "Down", "ButtonEq"},
        {"ButtonEq", "Up", "ButtonDot"},
        {"ButtonEq", "Right", "ButtonClear"},
        {"ButtonClear", "Up", "ButtonAllClear"},
        {"ButtonClear", "Right", "Button11"},
        {"ButtonMemAR", "Left", "Edit1"},
        {"ButtonMemAR", "Up", "ButtonMemAR"},
        {"ButtonMemBR", "Left", "ButtonSqrt"},
        {"Button11", "Down", "Button11"},
        {"Edit1", "Down", "Button9"},
        {"Edit1", "Up", "Edit1"},
        {"EditMemA", "Down", "EditMemB"},
        {"EditMemA", "Up", "EditMemA"},
        {"EditMemF", "Up", "EditMemE"},
        {"EditMemF", "Down", "EditMemF"},
    };
    for (const auto& row : rows) {
      QTest::addRow("%s %s", row.from, row.arrow) << row.from << row.arrow << row.to;
    }
  }
  void movesByPlace() {
    QFETCH(QString, from);
    QFETCH(QString, arrow);
    QFETCH(QString, to);
    QVERIFY(Focus(from) != nullptr);
    Press(arrow);
    QCOMPARE(FocusedName(), to);
    QCOMPARE(Window().DisplayText(), QStringLiteral("0"));
  }

  // In a field Left and Right move the text cursor, and the text stays.
  void fieldKeepsSidewaysArrows() {
    Window().ClickAll({"Button1", "Button2", "Button3"});
    auto* display = qobject_cast<QLineEdit*>(Focus("Edit1"));
    QVERIFY(display != nullptr);
    display->setCursorPosition(0);
    Press("Right Right");
    QCOMPARE(display->cursorPosition(), 2);
    Press("Left");
    QCOMPARE(display->cursorPosition(), 1);
    QCOMPARE(FocusedName(), QStringLiteral("Edit1"));
    QCOMPARE(display->text(), QStringLiteral("123"));
  }

  // A calculation from the keyboard alone, counting every key pressed.
  void calculatesInFewPresses() {
    Window().Click("Button1");
    QVERIFY(Focus("Button1") != nullptr);
    const QString presses = "Right Space Right Right Down Space Up Left Space Down Down Space";
    Press(presses);
    QCOMPARE(Window().DisplayText(), QStringLiteral("15"));
    // The click on 1, then the keys.
    const qsizetype count = 1 + presses.split(QLatin1Char(' ')).size();
    QVERIFY2(count <= 13, qPrintable(QString::number(count)));
  }

  // Space held on a key while an arrow moves the focus: its release presses
  // nothing where the focus went.
  void heldSpaceStaysWithItsKey() {
    QWidget* one = Focus("Button1");
    QVERIFY(one != nullptr);
    QTest::keyPress(one, Qt::Key_Space);
    Press("Right");
    QCOMPARE(FocusedName(), QStringLiteral("Button2"));
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(Window().DisplayText(), QStringLiteral("1"));
  }

  // An overlay shown: an arrow from any control it covers reaches it, the
  // covered controls are out of reach, and Space dismisses it.
  void overlayTakesTheArrows_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("arrow");
    QTest::newRow("= Right") << "ButtonEq"
                             << "Right";
    QTest::newRow("7 Up") << "Button7"
                          << "Up";
    QTest::newRow("display Left") << "Edit1"
                                  << "Left";
    QTest::newRow("register F Down") << "EditMemF"
                                     << "Down";
    QTest::newRow("Clear F Right") << "ButtonM_FClr"
                                   << "Right";
  }
  void overlayTakesTheArrows() {
    QFETCH(QString, from);
    QFETCH(QString, arrow);
    Window().ClickAll({"Button1", "ButtonWaru", "Button0", "ButtonEq"});
    QVERIFY(Window().Control("ButtonErrorClr")->isVisible());
    QVERIFY(Focus(from) != nullptr);
    Press(arrow);
    QCOMPARE(FocusedName(), QStringLiteral("ButtonErrorClr"));
    Press("Left Up Right Down");
    QCOMPARE(FocusedName(), QStringLiteral("ButtonErrorClr"));
    Press("Space");
    QVERIFY(!Window().Control("ButtonErrorClr")->isVisible());
    QCOMPARE(Window().DisplayText(), QStringLiteral("0"));
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<FocusByPlaceTest>(argc, argv); }

#include "FocusByPlaceTest.moc"
