// The keyboard on the keys: Space, Return and keypad Enter press the focused
// key once per press, and a held key (auto-repeat) adds no clicks.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "BoxCatcher.h"
#include "WindowTest.h"
#include "WindowTestMain.h"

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

  static void Send(QWidget* target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                   bool repeat, quint64 time) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QKeyEvent event(type, key, modifiers, text, repeat);
    event.setTimestamp(time);
    QApplication::sendEvent(target, &event);
  }

  static void SetApplicationState(Qt::ApplicationState state) {
    QApplicationStateChangeEvent event(state);
    QApplication::sendEvent(qApp, &event);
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

  // Chords: whether a press of the key or nothing at all is decided once, at
  // the press, whatever comes between it and its release; no key is ever
  // left drawn down.
  void chords_data() {
    QTest::addColumn<QString>("steps");  // press or release, with the modifiers held then
    QTest::addColumn<QString>("display");
    QTest::newRow("Shift+Space") << "press Shift, release Shift"
                                 << "1";
    QTest::newRow("Shift up before Space") << "press Shift, release none"
                                           << "1";
    QTest::newRow("Shift down after Space") << "press none, release Shift"
                                            << "1";
    QTest::newRow("Ctrl+Space") << "press Ctrl, release Ctrl"
                                << "0";
    QTest::newRow("Ctrl up before Space") << "press Ctrl, release none"
                                          << "0";
    QTest::newRow("Alt+Space") << "press Alt, release Alt"
                               << "0";
    QTest::newRow("Ctrl+Shift+Space") << "press Ctrl+Shift, release Ctrl+Shift"
                                      << "0";
    QTest::newRow("twice with Shift") << "press Shift, release none, press Shift, release none"
                                      << "11";
  }
  void chords() {
    QFETCH(QString, steps);
    QFETCH(QString, display);
    QWidget* focused = Focus("Button1");
    QVERIFY(focused != nullptr);
    auto* button = qobject_cast<QPushButton*>(focused);
    QVERIFY(button != nullptr);
    quint64 time = 1000;
    for (const QString& step : steps.split(QStringLiteral(", "))) {
      const QStringList parts = step.split(QLatin1Char(' '));
      Qt::KeyboardModifiers modifiers;
      if (parts[1].contains(QLatin1String("Shift"))) modifiers |= Qt::ShiftModifier;
      if (parts[1].contains(QLatin1String("Ctrl"))) modifiers |= Qt::ControlModifier;
      if (parts[1].contains(QLatin1String("Alt"))) modifiers |= Qt::AltModifier;
      const QEvent::Type type =
          parts[0] == QLatin1String("press") ? QEvent::KeyPress : QEvent::KeyRelease;
      time += 50;
      Send(focused, type, Qt::Key_Space, modifiers, false, time);
    }
    QCOMPARE(Window().DisplayText(), display);
    QVERIFY(!button->isDown());
  }

  // A key held on a key that opens a box: its repeats and its release are
  // the held key's, not presses of the box's button, and the box stays
  // open. Here the repeats come marked, as everywhere but on X11, whose
  // unmarked repeats (detectable auto-repeat) the X server's own test holds;
  // a key that came up while the box opened is asked of the X server there,
  // and is up anywhere else.
  void heldKeyLeavesItsBoxOpen() {
    const bool marked = true;
    Window().ClickAll({"Button9", "ButtonMinPlus"});
    QWidget* sqrt = Focus("ButtonSqrt");
    QVERIFY(sqrt != nullptr);
    bool stayedOpen = false;
    int boxes = 0;
    WhileBoxesOpen holder([&](QMessageBox* box) {
      if (++boxes > 1) return;
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      quint64 time = 2000;
      for (int i = 0; i < 10; ++i) {
        time += 33;
        if (marked) Send(ok, QEvent::KeyRelease, Qt::Key_Space, {}, true, time);
        Send(ok, QEvent::KeyPress, Qt::Key_Space, {}, marked, time);
      }
      Send(ok, QEvent::KeyRelease, Qt::Key_Space, {}, false, time + 100);
      stayedOpen = box->isVisible() && !ok->isDown();
    });
    Send(sqrt, QEvent::KeyPress, Qt::Key_Space, {}, false, 1000);
    QCOMPARE(boxes, 2);  // the maths library's box, then the error dialog
    QVERIFY(stayedOpen);
    QCOMPARE(Window().Boxes().Take().size(), 2);
    QCOMPARE(Window().DisplayText(), QStringLiteral("NAN"));
  }

  // A key held on a field is the field's. When the focus moves to a key
  // while it is held (a click, an assistive tool), its unmarked repeats and
  // its release reach that key, and press nothing there.
  void heldOnAFieldPressesNoKey() {
    QWidget* field = Focus("Edit1");
    QVERIFY(field != nullptr);
    Send(field, QEvent::KeyPress, Qt::Key_Space, {}, false, 1000);
    QWidget* focused = Focus("Button1");
    QVERIFY(focused != nullptr);
    for (int i = 1; i <= 10; ++i) {
      Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, false, 1000 + 33 * i);
    }
    Send(focused, QEvent::KeyRelease, Qt::Key_Space, {}, false, 1500);
    QCOMPARE(Window().DisplayText(), QStringLiteral("0"));
    QVERIFY(!qobject_cast<QPushButton*>(focused)->isDown());
    // The next press is a press of its own.
    Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, false, 2000);
    Send(focused, QEvent::KeyRelease, Qt::Key_Space, {}, false, 2100);
    QCOMPARE(Window().DisplayText(), QStringLiteral("1"));
  }

  // Return held on a box closes it with its press; the repeats of that
  // press reach the box that follows and leave it open. Marked repeats, as
  // in heldKeyLeavesItsBoxOpen; the X server's test holds the unmarked.
  void heldReturnClosesOneBox_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
  }
  void heldReturnClosesOneBox() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Window().ClickAll({"Button9", "ButtonMinPlus"});
    bool firstClosed = false;
    bool secondStayedOpen = false;
    WhileBoxesOpen holder([&](QMessageBox* box) {
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      // In the box's own event loop, before the box catcher closes it.
      QMetaObject::invokeMethod(
          box,
          [&, box, ok, first = holder.Boxes() == 1] {
            if (first) {
              Send(ok, QEvent::KeyPress, key, modifiers, false, 3000);
              firstClosed = !box->isVisible();
              return;
            }
            for (int i = 1; i <= 10; ++i) {
              Send(ok, QEvent::KeyRelease, key, modifiers, true, 3000 + 33 * i);
              Send(ok, QEvent::KeyPress, key, modifiers, true, 3000 + 33 * i);
            }
            Send(ok, QEvent::KeyRelease, key, modifiers, false, 3500);
            secondStayedOpen = box->isVisible();
          },
          Qt::QueuedConnection);
    });
    Window().Click("ButtonSqrt");
    QCOMPARE(holder.Boxes(), 2);
    QVERIFY(firstClosed);
    QVERIFY(secondStayedOpen);
    QCOMPARE(Window().Boxes().Take().size(), 2);
  }

  // While another program has the keyboard, a held key's release may go
  // there. Where the repeats are marked, the key comes back up, and a press
  // after the return counts; a key still held comes back as marked repeats,
  // which press nothing.
  void keyboardLeavesAndReturns() {
    QWidget* focused = Focus("Button3");
    QVERIFY(focused != nullptr);
    Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, false, 1000);
    SetApplicationState(Qt::ApplicationInactive);
    SetApplicationState(Qt::ApplicationActive);
    Send(focused, QEvent::KeyRelease, Qt::Key_Space, {}, true, 1500);
    Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, true, 1500);
    Send(focused, QEvent::KeyRelease, Qt::Key_Space, {}, false, 1600);
    QCOMPARE(Window().DisplayText(), QStringLiteral("3"));
    Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, false, 2000);
    SetApplicationState(Qt::ApplicationInactive);
    SetApplicationState(Qt::ApplicationActive);
    Send(focused, QEvent::KeyPress, Qt::Key_Space, {}, false, 3000);
    Send(focused, QEvent::KeyRelease, Qt::Key_Space, {}, false, 3100);
    QCOMPARE(Window().DisplayText(), QStringLiteral("333"));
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

int main(int argc, char* argv[]) { return RunWindowTest<ButtonKeysTest>(argc, argv); }

#include "ButtonKeysTest.moc"
