// The display and the register fields always show the calculator's own
// texts: a text put into a field behind the window's back is replaced at the
// next click, even one that leaves the calculator's text as it was, and
// assistive technology can read the fields but not write them.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include "WindowTest.h"
#include "WindowTestMain.h"

class FieldMirrorTest : public WindowTest {
  Q_OBJECT

 private slots:
  // 1 2 3, "5" written into the display, then a store, which leaves the
  // calculator's display text as it was: the display shows "123" again and
  // + 1 = computes with it.
  void displayShowsTheCalculatorsTextAgain() {
    TForm1& form = Window().Form();
    Window().ClickAll({"Button1", "Button2", "Button3"});
    form.Edit1->setText(QStringLiteral("5"));
    Window().Click("ButtonM_A");
    QCOMPARE(form.Edit1->text(), QStringLiteral("123"));
    QCOMPARE(form.EditMemA->text(), QStringLiteral("123"));
    Window().ClickAll({"ButtonPlus", "Button1", "ButtonEq"});
    QCOMPARE(form.Edit1->text(), QStringLiteral("124"));

    // AllClear on a display that reads "0" already.
    Window().Click("ButtonAllClear");
    form.Edit1->setText(QStringLiteral("5"));
    Window().Click("ButtonAllClear");
    QCOMPARE(form.Edit1->text(), QStringLiteral("0"));
  }

  void registerShowsTheCalculatorsTextAgain_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("clear");
    QTest::addColumn<QString>("recall");
    QTest::newRow("A") << "EditMemA"
                       << "ButtonM_A"
                       << "ButtonM_AClr"
                       << "ButtonMemAR";
    QTest::newRow("B") << "EditMemB"
                       << "ButtonM_B"
                       << "ButtonM_BClr"
                       << "ButtonMemBR";
    QTest::newRow("C") << "EditMemC"
                       << "ButtonM_C"
                       << "ButtonM_CClr"
                       << "ButtonMemCR";
    QTest::newRow("D") << "EditMemD"
                       << "ButtonM_D"
                       << "ButtonM_DClr"
                       << "ButtonMemDR";
    QTest::newRow("E") << "EditMemE"
                       << "ButtonM_E"
                       << "ButtonM_EClr"
                       << "ButtonMemER";
    QTest::newRow("F") << "EditMemF"
                       << "ButtonM_F"
                       << "ButtonM_FClr"
                       << "Button11";
  }

  // Store 7, "5" written into the register, the same store again; then a
  // cleared register, "5" written into it, cleared again.
  void registerShowsTheCalculatorsTextAgain() {
    QFETCH(QString, field);
    QFETCH(QString, store);
    QFETCH(QString, clear);
    QFETCH(QString, recall);
    auto* memory = qobject_cast<QLineEdit*>(Window().Control(field));
    QVERIFY(memory != nullptr);

    Window().ClickAll({"Button7", store});
    memory->setText(QStringLiteral("5"));
    Window().Click(store);
    QCOMPARE(memory->text(), QStringLiteral("7"));
    Window().ClickAll({"ButtonAllClear", recall});
    QCOMPARE(Window().DisplayText(), QStringLiteral("7"));

    Window().Click(clear);
    QCOMPARE(memory->text(), QStringLiteral("0"));
    memory->setText(QStringLiteral("5"));
    Window().Click(clear);
    QCOMPARE(memory->text(), QStringLiteral("0"));
  }

  void longTextShowsItsStart_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("display") << "Edit1";
    QTest::newRow("register A") << "EditMemA";
    QTest::newRow("register F") << "EditMemF";
  }

  // 35 ones, 2, 3 and a sign change, stored in every register: each field
  // shows the start of its text, the sign, though the text is far wider than
  // the field; and a user may still move along it.
  void longTextShowsItsStart() {
    QFETCH(QString, field);
    QStringList keys(35, QStringLiteral("Button1"));
    keys << "Button2"
         << "Button3"
         << "ButtonMinPlus"
         << "ButtonM_A"
         << "ButtonM_F";
    Window().ClickAll(keys);
    auto* edit = qobject_cast<QLineEdit*>(Window().Control(field));
    QVERIFY(edit != nullptr);
    QVERIFY(edit->text().startsWith(QStringLiteral("-111")));
    QVERIFY(edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width());
    // The character at the field's left edge, where the view has scrolled to
    // when it was last drawn.
    const QPoint leftEdge(edit->contentsRect().left() + 3, edit->height() / 2);
    edit->repaint();
    QCOMPARE(edit->cursorPositionAt(leftEdge), 0);
    edit->end(false);
    edit->repaint();
    QVERIFY(edit->cursorPositionAt(leftEdge) > 5);
  }

  void fieldsAreReadOnlyToAssistiveTechnology_data() {
    QTest::addColumn<QString>("field");
    for (const char* name :
         {"Edit1", "EditMemA", "EditMemB", "EditMemC", "EditMemD", "EditMemE", "EditMemF"}) {
      QTest::newRow(name) << name;
    }
  }

  // What a screen reader reads is the field's text; no editable text is
  // offered, and a write of the value (Qt's fallback when a client writes
  // to an object without editable text) changes nothing.
  void fieldsAreReadOnlyToAssistiveTechnology() {
    QFETCH(QString, field);
    Window().ClickAll({"Button4", "Button2", "ButtonM_A", "ButtonM_B", "ButtonM_C", "ButtonM_D",
                       "ButtonM_E", "ButtonM_F"});
    auto* edit = qobject_cast<QLineEdit*>(Window().Control(field));
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->text(), QStringLiteral("42"));

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), edit->accessibleName());
    QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("42"));
    QVERIFY(accessible->state().readOnly);
    QVERIFY(!accessible->state().editable);
    QVERIFY(accessible->editableTextInterface() == nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 2);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("42"));

    accessible->setText(QAccessible::Value, QStringLiteral("5"));
    QCOMPARE(edit->text(), QStringLiteral("42"));

    // Selecting, as to copy, stays open and leaves the text alone.
    text->setSelection(0, 0, 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 1);
    QCOMPARE(edit->text(), QStringLiteral("42"));
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<FieldMirrorTest>(argc, argv); }

#include "FieldMirrorTest.moc"
