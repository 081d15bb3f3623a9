// What a screen reader is told after each key: one announcement per key,
// however the key was pressed, with the display as shown and the words that
// the display alone does not say; none while no assistive technology is
// active.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AnnouncementsHeard.h"
#include "WindowTest.h"
#include "WindowTestMain.h"

namespace {

const QString kDivisionError = QStringLiteral(
    "０で割れないエラー。エラー表示を押すとリセットされます。矢印キーでエラー表示へ");
const QString kBrokenEntryError =
    QStringLiteral("不明なエラー。エラー表示を押すとリセットされます。矢印キーでエラー表示へ");

}  // namespace

class AnnouncementTest : public WindowTest {
  Q_OBJECT

 protected:
  void BeforeWindow() override {
    heard_.reset();  // the one before lets go of the update handler first
    heard_ = std::make_unique<AnnouncementsHeard>();
  }

 private:
  QPushButton* Key(const QString& name) {
    return Window().Client()->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
  }

  // What the key `name`, clicked with the mouse, made heard.
  QList<Heard> Click(const QString& name) {
    Window().Click(name);
    return heard_->Take();
  }

  static QStringList Texts(const QList<Heard>& heard) {
    QStringList texts;
    for (const Heard& h : heard) texts << h.text;
    return texts;
  }

  std::unique_ptr<AnnouncementsHeard> heard_;

 private slots:
  void eachKey_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("heard");  // one text per key
    QTest::newRow("1 + 2 =") << QStringList{"Button1", "ButtonPlus", "Button2", "ButtonEq"}
                             << QStringList{"1", "1 プラス", "2", "3"};
    // The same result again is heard again.
    QTest::newRow("2 + 2 = after a 4")
        << QStringList{"Button4", "ButtonEq", "Button2", "ButtonPlus", "Button2", "ButtonEq"}
        << QStringList{"4", "4", "2", "2 プラス", "2", "4"};
    QTest::newRow("+ + leaves the display")
        << QStringList{"ButtonPlus", "ButtonPlus"} << QStringList{"0 プラス", "0 プラス"};
    QTest::newRow("5 x 2 / 4 -") << QStringList{"Button5",    "ButtonKakeru", "Button2",
                                                "ButtonWaru", "Button4",      "ButtonMinus"}
                                 << QStringList{"5",       "5 かける", "2",
                                                "10 わる", "4",        "2.5 マイナス"};
    QTest::newRow("1 . 5 +/-") << QStringList{"Button1", "ButtonDot", "Button5", "ButtonMinPlus"}
                               << QStringList{"1", "1.", "1.5", "-1.5"};
    QTest::newRow("9 sqrt, pi") << QStringList{"Button9", "ButtonSqrt", "ButtonPI"}
                                << QStringList{"9", "3", "9.42477796076938"};
    QTest::newRow("registers") << QStringList{"Button3",     "ButtonM_A",    "ButtonAllClear",
                                              "ButtonMemAR", "ButtonM_AClr", "Button11"}
                               << QStringList{"3",
                                              "メモリAに 3 を記憶",
                                              "オールクリア 0",
                                              "メモリAから 3 を呼び出し",
                                              "メモリAをクリア",
                                              "メモリFから 0 を呼び出し"};
    QTest::newRow("Clear keeps the calculation")
        << QStringList{"Button5", "ButtonPlus", "Button3", "ButtonClear", "Button4", "ButtonEq"}
        << QStringList{"5", "5 プラス", "3", "クリア 0", "4", "9"};
    QTest::newRow("1 / 0 =, its overlay")
        << QStringList{"Button1", "ButtonWaru", "Button0", "ButtonEq", "ButtonErrorClr"}
        << QStringList{"1", "1 わる", "0", kDivisionError, "エラー解除 0"};
    QTest::newRow("8 / 0 +, its overlay")
        << QStringList{"Button8", "ButtonWaru", "Button0", "ButtonPlus", "ButtonErrorClr"}
        << QStringList{"8", "8 わる", "0", kDivisionError, "エラー解除 0"};
    QTest::newRow("+ +/-, its overlay")
        << QStringList{"ButtonPlus", "ButtonMinPlus", "Button12"}
        << QStringList{"0 プラス", kBrokenEntryError, "エラー解除 0"};
  }

  void eachKey() {
    QFETCH(QStringList, keys);
    QFETCH(QStringList, heard);
    QCOMPARE(keys.size(), heard.size());
    for (int i = 0; i < keys.size(); ++i) {
      const QList<Heard> now = Click(keys[i]);
      QVERIFY2(now.size() == 1, qPrintable(keys[i] + ": heard " + Texts(now).join(" | ")));
      QCOMPARE(now[0].text, heard[i]);
      if (ChannelCarriesPoliteness()) {
        // Only an overlay that appears interrupts.
        const bool error = heard[i] == kDivisionError || heard[i] == kBrokenEntryError;
        QCOMPARE(now[0].assertive, std::optional<bool>(error));
      }
    }
  }

  // A key pressed from the keyboard or by an assistive tool's action is
  // heard once, as a click is.
  void keyboardAndActions() {
    QPushButton* seven = Key("Button7");
    seven->setFocus();
    QTest::keyClick(seven, Qt::Key_Space);
    QCOMPARE(Texts(heard_->Take()), QStringList{"7"});

    QAccessibleInterface* plus = QAccessible::queryAccessibleInterface(Key("ButtonPlus"));
    QVERIFY(plus != nullptr && plus->actionInterface() != nullptr);
    plus->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press animates the key before it clicks.
    QList<Heard> now;
    QTRY_VERIFY((now += heard_->Take(), !now.isEmpty()));
    QTest::qWait(50);
    now += heard_->Take();
    QCOMPARE(Texts(now), QStringList{"7 プラス"});
  }

  // Keys pressed under an overlay still run; what they say reminds that the
  // overlay still covers the keys.
  void overlayThatStays() {
    Window().ClickAll({"Button1", "ButtonWaru", "Button0", "ButtonEq"});
    heard_->Take();
    QPushButton* allClear = Key("ButtonAllClear");
    allClear->setFocus();
    QTest::keyClick(allClear, Qt::Key_Space);
    QCOMPARE(Texts(heard_->Take()), QStringList{"オールクリア 0。０で割れないエラーを表示中"});
  }

  // Only the last text of a turn of the event loop goes out.
  void burstSaysTheLast() {
    TForm1& form = Window().Form();
    form.Button1Click();
    form.Button2Click();
    form.ButtonPlusClick();
    QCOMPARE(Texts(heard_->Take()), QStringList{"12 プラス"});
  }

  // A key that ends in the error dialog says what the display shows, not an
  // operation that never began.
  void keyEndingInTheErrorDialog() {
    Window().ClickAll({"Button7", "Button0", "Button9", "ButtonShisu", "ButtonKakeru", "Button7",
                       "Button0", "Button9", "ButtonShisu"});
    heard_->Take();
    const QList<Heard> now = Click("ButtonPlus");
    QCOMPARE(Window().Boxes().Take().size(), 1);
    QCOMPARE(Texts(now), QStringList{Window().DisplayText()});
  }

  void nothingWhileInactive() {
    AnnouncementsHeard::SetActive(false);
    Window().ClickAll({"Button1", "ButtonWaru", "Button0", "ButtonEq"});
    QVERIFY(heard_->Take().isEmpty());
    AnnouncementsHeard::SetActive(true);
    QCOMPARE(Texts(Click("ButtonErrorClr")), QStringList{"エラー解除 0"});
  }

  // Every key is named in words; the captions stay as they are.
  void keysNamedInWords_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    const char* const rows[][3] = {
        {"ButtonSqrt", "√", "ルート"},
        {"ButtonDot", "．", "小数点"},
        {"ButtonMinPlus", "+/-", "符号反転"},
        {"ButtonShisu", "e^x", "eのx乗"},
        {"ButtonPI", "π", "円周率"},
        {"ButtonPlus", "＋", "プラス"},
        {"ButtonMinus", "－", "マイナス"},
        {"ButtonKakeru", "×", "かける"},
        {"ButtonWaru", "÷", "わる"},
        {"ButtonEq", "=", "イコール"},
        {"ButtonClear", "Clear", "クリア"},
        {"ButtonAllClear", "AllClear", "オールクリア"},
        {"Button5", "5", "5"},
        {"ButtonMemAR", "<-", "メモリAを呼び出す"},
    };
    for (const auto& row : rows) {
      QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1])
                            << QString::fromUtf8(row[2]);
    }
  }

  void keysNamedInWords() {
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(Key(key)->text(), caption);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Key(key));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(QAccessible::Name), name);
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<AnnouncementTest>(argc, argv); }

#include "AnnouncementTest.moc"
