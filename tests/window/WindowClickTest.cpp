// The window at work: clicks through the real buttons, the overlays that
// cover the keys, the three kinds of box, and the way out.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "WindowTest.h"
#include "WindowTestMain.h"
#include "core/Errors.h"
#include "core/extended/FloatEnv.h"
#include "tests/common/ErrorTexts.h"

using dentaku::testing::ErrorDialog;
using dentaku::testing::ExpRefusal;
using dentaku::testing::NoNumberError;
using dentaku::testing::SqrtDomainReport;

class WindowClickTest : public WindowTest {
  Q_OBJECT

 private slots:
  void calculation_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("registerA");
    QTest::newRow("12 + 3 = =") << QStringList{"Button1", "Button2",  "ButtonPlus",
                                               "Button3", "ButtonEq", "ButtonEq"}
                                << "18"
                                << "0";
    QTest::newRow("1.5 x 4 =") << QStringList{"Button1",      "ButtonDot", "Button5",
                                              "ButtonKakeru", "Button4",   "ButtonEq"}
                               << "6"
                               << "0";
    QTest::newRow("9 sqrt 5") << QStringList{"Button9", "ButtonSqrt", "Button5"} << "35"
                              << "0";
    QTest::newRow("7 A AllClear <-A")
        << QStringList{"Button7", "ButtonM_A", "ButtonAllClear", "ButtonMemAR"} << "7"
        << "7";
    QTest::newRow("6 A Clear A") << QStringList{"Button6", "ButtonM_A", "ButtonM_AClr"} << "6"
                                 << "0";
  }

  void calculation() {
    QFETCH(QStringList, keys);
    QFETCH(QString, display);
    QFETCH(QString, registerA);
    Window().ClickAll(keys);
    QCOMPARE(Window().DisplayText(), display);
    QCOMPARE(Window().Form().EditMemA->text(), registerA);
  }

  // A visible overlay lies over every key and takes the click meant for it;
  // Button12 lies above ButtonErrorClr.
  void overlaysCoverTheKeys() {
    TForm1& form = Window().Form();
    QWidget* client = Window().Client();
    const QPoint five = Window().CentreOf("Button5");
    QCOMPARE(client->childAt(five), form.Button5);

    Window().ClickAll({"Button1", "ButtonWaru", "Button0", "ButtonEq"});  // 1 ÷ 0 =
    QVERIFY(form.ButtonErrorClr->isVisible());
    QCOMPARE(client->childAt(five), form.ButtonErrorClr);
    Window().ClickAt(five);
    QVERIFY(!form.ButtonErrorClr->isVisible());
    QCOMPARE(Window().DisplayText(), QStringLiteral("0"));  // not "5"

    Window().ClickAll({"ButtonPlus", "ButtonMinPlus"});  // leaves a lone "-"
    QVERIFY(form.Button12->isVisible());
    QCOMPARE(Window().DisplayText(), QStringLiteral("-"));
    QCOMPARE(client->childAt(five), form.Button12);
    Window().ClickAt(five);
    QVERIFY(!form.Button12->isVisible());
    QCOMPARE(Window().DisplayText(), QStringLiteral("0"));

    // Both at once: keys under an overlay still answer the keyboard.
    Window().ClickAll({"Button1", "ButtonWaru", "Button0", "ButtonEq"});
    form.ButtonPlus->click();
    form.ButtonMinPlus->click();
    QVERIFY(form.ButtonErrorClr->isVisible() && form.Button12->isVisible());
    QCOMPARE(client->childAt(five), form.Button12);
    Window().ClickAt(five);
    QVERIFY(!form.Button12->isVisible());
    QCOMPARE(client->childAt(five), form.ButtonErrorClr);
    Window().ClickAt(five);
    QVERIFY(!form.ButtonErrorClr->isVisible());
    QCOMPARE(client->childAt(five), form.Button5);
    QCOMPARE(Window().DisplayText(), QStringLiteral("0"));
  }

  // A hidden overlay does nothing, whichever way it is asked: a click from
  // code or the press that assistive technology offers. Shown, it answers.
  void hiddenOverlaysDoNothing() {
    TForm1& form = Window().Form();
    Window().ClickAll({"Button1", "Button2", "Button3", "ButtonPlus", "Button4"});
    for (QPushButton* overlay : {form.ButtonErrorClr, form.Button12}) {
      QVERIFY(overlay->isHidden());
      overlay->click();
      AccessiblePress(overlay);
      QCOMPARE(Window().DisplayText(), QStringLiteral("4"));
    }
    Window().Click("ButtonEq");
    QCOMPARE(Window().DisplayText(), QStringLiteral("127"));

    Window().ClickAll({"ButtonWaru", "Button0", "ButtonEq"});
    QVERIFY(form.ButtonErrorClr->isVisible());
    AccessiblePress(form.ButtonErrorClr);
    QTRY_VERIFY(form.ButtonErrorClr->isHidden());
    QCOMPARE(Window().DisplayText(), QStringLiteral("0"));
  }

  // √ of a negative number: the maths library's box, then the error dialog
  // for the "NAN" it leaves; the window shows each step before its box.
  void sqrtOfNegativeNumber() {
    TForm1& form = Window().Form();
    Window().ClickAll({"Button9", "ButtonMinPlus", "ButtonSqrt"});
    const QList<SeenBox> boxes = Window().Boxes().Take();
    QCOMPARE(boxes.size(), 2);

    // The program file's name ("window_clicks.exe" on Windows), and the
    // application title made from it.
    const std::string program =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    const dentaku::MessageBox mathExpected = SqrtDomainReport(program);
    const dentaku::MessageBox errorExpected =
        ErrorDialog(NoNumberError("NAN"), dentaku::ApplicationTitle(program));

    const SeenBox& math = boxes[0];
    QVERIFY(math.isMessageBox);
    QCOMPARE(math.text, QString::fromStdString(mathExpected.text));
    QCOMPARE(math.caption, QString::fromStdString(mathExpected.caption));
    QCOMPARE(math.icon, QMessageBox::Critical);
    QCOMPARE(math.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(math.owner, nullptr);
    QCOMPARE(math.modality, Qt::ApplicationModal);
    QCOMPARE(math.display, QStringLiteral("-9"));

    const SeenBox& error = boxes[1];
    QVERIFY(error.isMessageBox);
    QCOMPARE(error.text, QString::fromStdString(errorExpected.text));
    QCOMPARE(error.caption, QString::fromStdString(errorExpected.caption));
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(error.modality, Qt::ApplicationModal);
    QCOMPARE(error.display, QStringLiteral("NAN"));

    // Afterwards the window shows what the key left and takes clicks again.
    QCOMPARE(form.Edit1->text(), QStringLiteral("NAN"));
    Window().Click("ButtonClear");
    QCOMPARE(Window().DisplayText(), QStringLiteral("0"));
    // Qt and its dialogs leave the floating-point environment as it was set.
    QVERIFY(dentaku::CurrentFloatEnv() == dentaku::CalculatorFloatEnv());
  }

  // One key at a time: while a key's box is open, a press that reaches a key
  // or the menu anyway (an assistive tool's action) does nothing, and no
  // second box opens over the first.
  void noKeyWhileABoxIsOpen() {
    TForm1& form = Window().Form();
    const WhileBoxesOpen presser([&form](QMessageBox*) {
      form.Button1->click();
      form.ButtonErrorClr->click();
      form.Exit1->trigger();
    });
    Window().ClickAll({"Button9", "ButtonMinPlus", "ButtonSqrt"});
    const QList<SeenBox> boxes = Window().Boxes().Take();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].display, QStringLiteral("-9"));
    QCOMPARE(boxes[1].display, QStringLiteral("NAN"));
    QCOMPARE(presser.Boxes(), 2);
    QCOMPARE(form.Edit1->text(), QStringLiteral("NAN"));
    QVERIFY(form.isVisible());
  }

  // "e^x" refuses an exponent above 709 with its own box and changes nothing.
  void exponentRefused() {
    TForm1& form = Window().Form();
    Window().ClickAll({"Button7", "Button0", "Button9", "ButtonDot", "Button5", "ButtonShisu"});
    const QList<SeenBox> boxes = Window().Boxes().Take();
    QCOMPARE(boxes.size(), 1);
    const SeenBox& refusal = boxes[0];
    QVERIFY(refusal.isMessageBox);
    QCOMPARE(refusal.text, QString::fromStdString(ExpRefusal().text));
    QCOMPARE(refusal.caption, QString::fromStdString(ExpRefusal().caption));
    QCOMPARE(refusal.icon, QMessageBox::NoIcon);
    QCOMPARE(refusal.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(refusal.owner, &form);
    QCOMPARE(refusal.modality, Qt::WindowModal);
    QCOMPARE(refusal.display, QStringLiteral("709.5"));

    Window().Click("Button1");
    QCOMPARE(Window().DisplayText(), QStringLiteral("709.51"));
  }

  // "ファイル" then "終了" closes the window, which ends the message loop
  // with status 0.
  void exitThroughTheMenu() {
    TForm1& form = Window().Form();
    QTimer failSafe;
    failSafe.setSingleShot(true);
    connect(&failSafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failSafe.start(10000);
    QTimer::singleShot(0, &form, [&form] {
      QMenuBar* menuBar = form.MainMenu1;
      QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier,
                        menuBar->actionGeometry(form.File1->menuAction()).center());
      if (!form.File1->isVisible()) return;  // the fail-safe ends the loop
      QTest::mouseClick(form.File1, Qt::LeftButton, Qt::NoModifier,
                        form.File1->actionGeometry(form.Exit1).center());
    });
    const int status = QApplication::exec();
    QCOMPARE(status, 0);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.File1->isVisible());
  }

 private:
  // Runs the press action as the accessibility bus would, and lets its
  // short animation end.
  static void AccessiblePress(QPushButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible != nullptr);
    if (QAccessibleActionInterface* actions = accessible->actionInterface()) {
      actions->doAction(QAccessibleActionInterface::pressAction());
    }
    QTest::qWait(300);
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<WindowClickTest>(argc, argv); }

#include "WindowClickTest.moc"
