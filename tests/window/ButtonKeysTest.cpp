// The keyboard on the keys: Space, Return and keypad Enter press the focused
// key once per press, and a held key (auto-repeat) adds no clicks.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "TestRunners.h"
#include "WindowFixture.h"

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class ButtonKeysTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowFixture> fixture_;

  // Focuses the named key and returns the widget that has the focus.
  QWidget* Focus(const QString& name) {
    QWidget* key = fixture_->Control(name);
    fixture_->Form().activateWindow();
    key->setFocus(Qt::TabFocusReason);
    return QApplication::focusWidget();
  }

  static void AddKeys() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
  }

 private slots:
  void init() {
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->Shown());
  }
  void cleanup() { fixture_.reset(); }

  void pressesTheFocusedKey_data() { AddKeys(); }
  void pressesTheFocusedKey() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QWidget* focused = Focus("Button7");
    QVERIFY(focused != nullptr);
    QCOMPARE(focused, fixture_->Control("Button7"));
    QTest::keyClick(focused, key, modifiers);
    QCOMPARE(fixture_->DisplayText(), QStringLiteral("7"));
    QTest::keyClick(focused, key, modifiers);
    QCOMPARE(fixture_->DisplayText(), QStringLiteral("77"));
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
    QCOMPARE(fixture_->DisplayText(), QStringLiteral("79"));
  }

  // A held key: one press, then the repeated release and press pairs an X
  // server sends, marked as repeats by Qt or, where Qt cannot tell, unmarked
  // but at the same instant, then the last release. One click in all; a
  // second, real press clicks again.
  void heldKeyClicksOnce_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("marked");
    const Qt::KeyboardModifiers none;
    QTest::newRow("Space, marked") << Qt::Key_Space << none << true;
    QTest::newRow("Return, marked") << Qt::Key_Return << none << true;
    QTest::newRow("Enter, marked") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                   << true;
    QTest::newRow("Space, unmarked") << Qt::Key_Space << none << false;
    QTest::newRow("Return, unmarked") << Qt::Key_Return << none << false;
    QTest::newRow("Enter, unmarked") << Qt::Key_Enter
                                     << Qt::KeyboardModifiers(Qt::KeypadModifier) << false;
  }
  void heldKeyClicksOnce() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, marked);
    QWidget* focused = Focus("Button5");
    QVERIFY(focused != nullptr);
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    quint64 time = 1000;
    const auto send = [&](QEvent::Type type, bool repeat) {
      QKeyEvent event(type, key, modifiers, text, repeat);
      event.setTimestamp(time);
      QApplication::sendEvent(focused, &event);
    };
    for (int hold = 1; hold <= 2; ++hold) {
      send(QEvent::KeyPress, false);
      for (int i = 0; i < 20; ++i) {
        time += 33;
        send(QEvent::KeyRelease, marked);
        send(QEvent::KeyPress, marked);
      }
      time += 100;
      send(QEvent::KeyRelease, false);
      time += 100;
      QCOMPARE(fixture_->DisplayText(), QString(hold, QLatin1Char('5')));
    }
  }

  // Return on a field clicks nothing, and with Ctrl the key is not pressed.
  void otherTargetsAreLeftAlone() {
    QWidget* focused = Focus("Edit1");
    QVERIFY(focused != nullptr);
    QTest::keyClick(focused, Qt::Key_Return);
    focused = Focus("Button3");
    QVERIFY(focused != nullptr);
    QTest::keyClick(focused, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(fixture_->DisplayText(), QStringLiteral("0"));
  }
};

namespace {
[[maybe_unused]] const bool kRegistered = RegisterWindowTest<ButtonKeysTest>();
}

#include "ButtonKeysTest.moc"
