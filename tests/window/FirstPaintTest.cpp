// Work queued for after the first paint (the font check) waits for that
// paint, runs once, and only for its own window.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "WindowTestMain.h"
#include "ui/FirstPaint.h"
#include "ui/Unit1.h"

namespace {

// Counts the paint events of one window and its controls.
class PaintCounter : public QObject {
 public:
  // The filter sits on the application, so it sees events bound for any object, and sees them
  // before their receivers do.
  explicit PaintCounter(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int Paints() const { return paints_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // window() gives a control's top-level window, so paints of child controls count too; the
    // isWidgetType() test makes the cast valid.
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
      ++paints_;
    }
    // False passes the event on; true would swallow the paint being counted.
    return false;
  }

 private:
  QWidget& window_;
  int paints_ = 0;
};

}  // namespace

class FirstPaintTest : public QObject {
  Q_OBJECT

 private slots:
  void runsOnceAfterTheWindowsFirstPaint() {
    TForm1 form(QCoreApplication::applicationFilePath().toStdString());
    const PaintCounter counter(form);
    int runs = 0;
    int paintsBeforeRun = -1;
    AfterFirstPaint(form, [&] {
      ++runs;
      paintsBeforeRun = counter.Paints();
    });
    // The form is still hidden, so work that was merely posted to the event loop would run here
    // and fail the next check.
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(runs, 1);
    // The count was taken inside the callback: 0 would mean it ran before any paint, -1 that it
    // never ran.
    QVERIFY(paintsBeforeRun > 0);
    // Later paints start nothing more.
    form.Edit1->repaint();
    form.update();
    // update() only schedules a paint; the wait lets it happen, along with any wrongly repeated
    // run.
    QTest::qWait(50);
    QCOMPARE(runs, 1);
    form.close();
  }

  void waitsForItsOwnWindow() {
    QWidget window;
    QWidget other;
    window.resize(200, 100);
    other.resize(200, 100);
    int runs = 0;
    AfterFirstPaint(window, [&runs] { ++runs; });
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::qWait(50);
    QCOMPARE(runs, 0);
    window.show();
    QTRY_COMPARE(runs, 1);
    window.close();
    other.close();
  }

  void nothingForAWindowGoneUnpainted() {
    // Declared outside the block, so the captured reference outlives the window.
    bool ran = false;
    {
      QWidget window;
      AfterFirstPaint(window, [&ran] { ran = true; });
    }
    QWidget other;
    other.resize(200, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::qWait(50);
    QVERIFY(!ran);
    other.close();
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<FirstPaintTest>(argc, argv); }

#include "FirstPaintTest.moc"
