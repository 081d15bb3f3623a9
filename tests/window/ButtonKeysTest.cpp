// The keyboard on the keys: Space, Return and keypad Enter press the focused
// key once per press, and a held key (auto-repeat) adds no clicks.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "TestRunners.h"
#include "WindowTest.h"

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class ButtonKeysTest : public WindowTest {
  Q_OBJECT

 private:
  // Focuses the named key and returns the widget that has the focus.
  QWidget* Focus(const QString& name) {
    QWidget* key = Window().Control(name);
    Window().Form().activateWindow();
    key->setFocus(Qt::TabFocusReason);
    return QApplication::focusWidget();
  }

  static void Send(QWidget* target, QEvent::Type type, Qt::Key key,
                   Qt::KeyboardModifiers modifiers, bool repeat, quint64 time) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QKeyEvent event(type, key, modifiers, text, repeat);
    event.setTimestamp(time);
    QApplication::sendEvent(target, &event);
  }

  static void AddKeys() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
  }

 private slots:
  void pressesTheFocusedKey_data() { AddKeys(); }
  void pressesTheFocusedKey() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QWidget* focused = Focus("Button7");
    QVERIFY(focused != nullptr);
    QCOMPARE(focused, Window().Control("Button7"));
    QTest::keyClick(focused, key, modifiers);
    QCOMPARE(Window().DisplayText(), QStringLiteral("7"));
    QTest::keyClick(focused, key, modifiers);
    QCOMPARE(Window().DisplayText(), QStringLiteral("77"));
    // The focus moves on, and the key follows it.
    focused = Focus("ButtonPlus");
    QVERIFY(focused != nullptr);
    QTest::keyClick(focused, key, modifiers);
    focused = Focus("Button2");
    QVERIFY(focused != nullptr);
    QTest::keyClick(focused, key, modifiers);
    focused = Focus("ButtonEq");
    QVERIFY(focused != nullptr);
    QTest::keyClick(focused, key, modifiers);
    QCOMPARE(Window().DisplayText(), QStringLiteral("79"));
  }

  // A held key: one press, then its repeats, then the last release. One
  // click in all; a second, real press clicks again. The repeats come either
  // as release and press pairs marked by Qt (Wayland), or as further presses
  // with no release between, unmarked (X11 with detectable auto-repeat,
  // Windows).
  void heldKeyClicksOnce_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("marked");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers keypad(Qt::KeypadModifier);
    QTest::newRow("Space, marked pairs") << Qt::Key_Space << none << true;
    QTest::newRow("Return, marked pairs") << Qt::Key_Return << none << true;
    QTest::newRow("Enter, marked pairs") << Qt::Key_Enter << keypad << true;
    QTest::newRow("Space, presses alone") << Qt::Key_Space << none << false;
    QTest::newRow("Return, presses alone") << Qt::Key_Return << none << false;
    QTest::newRow("Enter, presses alone") << Qt::Key_Enter << keypad << false;
  }
  void heldKeyClicksOnce() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, marked);
    QWidget* focused = Focus("Button5");
    QVERIFY(focused != nullptr);
    quint64 time = 1000;
    for (int hold = 1; hold <= 2; ++hold) {
      Send(focused, QEvent::KeyPress, key, modifiers, false, time);
      for (int i = 0; i < 20; ++i) {
        time += 33;
        if (marked) Send(focused, QEvent::KeyRelease, key, modifiers, true, time);
        Send(focused, QEvent::KeyPress, key, modifiers, marked, time);
      }
      time += 100;
      Send(focused, QEvent::KeyRelease, key, modifiers, false, time);
      time += 100;
      QCOMPARE(Window().DisplayText(), QString(hold, QLatin1Char('5')));
    }
  }

  // Separate presses count each, even when they come in the same instant as
  // the release before them, as from automation or an on-screen keyboard.
  void fastPressesAllCount() {
    QWidget* focused = Focus("Button4");
    QVERIFY(focused != nullptr);
    for (int i = 0; i < 50; ++i) {
      Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, false, 1000);
      Send(focused, QEvent::KeyRelease, Qt::Key_Space, {}, false, 1000);
    }
    QCOMPARE(Window().DisplayText(), QString(50, QLatin1Char('4')));
  }

  // A key held while the focus moves stays held: its repeats press nothing
  // on the key that now has the focus. Its release ends the hold wherever it
  // goes, a field included, and the next press counts.
  void holdFollowsTheFocus() {
    QWidget* focused = Focus("Button6");
    QVERIFY(focused != nullptr);
    Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, false, 1000);
    focused = Focus("Button7");
    QVERIFY(focused != nullptr);
    Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, false, 1033);
    Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, false, 1066);
    QCOMPARE(Window().DisplayText(), QStringLiteral("6"));
    QWidget* field = Focus("Edit1");
    QVERIFY(field != nullptr);
    Send(field, QEvent::KeyRelease, Qt::Key_Space, {}, false, 1100);
    focused = Focus("Button7");
    QVERIFY(focused != nullptr);
    Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, false, 2000);
    QCOMPARE(Window().DisplayText(), QStringLiteral("67"));
  }

  // Return on a field clicks nothing, and with Ctrl the key is not pressed.
  void otherTargetsAreLeftAlone() {
    QWidget* focused = Focus("Edit1");
    QVERIFY(focused != nullptr);
    QTest::keyClick(focused, Qt::Key_Return);
    focused = Focus("Button3");
    QVERIFY(focused != nullptr);
    QTest::keyClick(focused, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(Window().DisplayText(), QStringLiteral("0"));
  }
};

namespace {
[[maybe_unused]] const bool kRegistered = RegisterWindowTest<ButtonKeysTest>();
}

#include "ButtonKeysTest.moc"
