// Where the window opens: at its designed place when it fits, else moved the
// least that keeps it on the screen, its top-left corner always on it.
#include <QScreen>
#include <QTest>

#include "WindowTest.h"
#include "WindowTestMain.h"
#include "ui/WindowGeometry.h"
#include "ui/WindowPlacement.h"

using namespace dentaku::ui;

class WindowPlacementTest : public WindowTest {
  Q_OBJECT

 private slots:
  void placement_data() {
    QTest::addColumn<QPoint>("designed");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QRect wide(0, 0, 1920, 1080);
    const QRect small(0, 0, 1280, 800);
    // A screen whose available area starts below a panel and right of a dock.
    const QRect panel(64, 32, 1216, 768);
    QTest::newRow("fits") << QPoint(234, 228) << QSize(679, 233) << wide << QPoint(234, 228);
    QTest::newRow("fits exactly") << QPoint(601, 567) << QSize(679, 233) << small
                                  << QPoint(601, 567);
    QTest::newRow("right part off")
        << QPoint(234, 228) << QSize(1100, 337) << small << QPoint(180, 228);
    QTest::newRow("bottom part off")
        << QPoint(234, 600) << QSize(679, 233) << small << QPoint(234, 567);
    QTest::newRow("left and top off")
        << QPoint(-50, -10) << QSize(679, 233) << small << QPoint(0, 0);
    QTest::newRow("under a panel") << QPoint(10, 10) << QSize(679, 233) << panel << QPoint(64, 32);
    QTest::newRow("off a panelled screen")
        << QPoint(900, 700) << QSize(679, 233) << panel << QPoint(601, 567);
    QTest::newRow("wider than the screen")
        << QPoint(234, 228) << QSize(1400, 233) << small << QPoint(0, 228);
    QTest::newRow("larger than the screen")
        << QPoint(234, 228) << QSize(1400, 900) << panel << QPoint(64, 32);
    QTest::newRow("as large as the screen")
        << QPoint(5, 5) << QSize(1280, 800) << small << QPoint(0, 0);
    QTest::newRow("second screen")
        << QPoint(1500, 228) << QSize(1017, 337) << QRect(1280, 0, 1024, 768) << QPoint(1287, 228);
  }
  void placement() {
    QFETCH(QPoint, designed);
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(PlaceWindow(designed, frame, available), expected);
  }

  // The real window on whatever screen the test runs: wholly on the available
  // area, and at the designed place, or the nearest place that is.
  void windowOnItsScreen() {
    TForm1& form = Window().Form();
    const QRect available = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())
                                                       .arg(available.width())
                                                       .arg(available.height())));
    const int right = available.x() + available.width() - frame.width();
    const int bottom = available.y() + available.height() - frame.height();
    QCOMPARE(frame.topLeft(), QPoint(std::min(kWindowLeft, right), std::min(kWindowTop, bottom)));
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<WindowPlacementTest>(argc, argv); }

#include "WindowPlacementTest.moc"
