// Every key's caption is drawn whole, in every style installed, at the
// screen's scale: the ink a caption leaves on its key is as wide as the
// same text drawn alone with the key's font, and lies inside the key. A
// style whose margins clip the caption leaves less ink than the text.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "WindowTestMain.h"
#include "ui/Unit1.h"

namespace {

// The columns, in device pixels, where two images of one size differ.
QPair<int, int> DifferingColumns(const QImage& a, const QImage& b) {
  int first = a.width();
  int last = -1;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

// How many device pixels wide the ink of `text` is, drawn alone.
int InkWidth(const QString& text, const QFont& font, qreal ratio) {
  const QFontMetrics metrics(font);
  const QSize room(metrics.horizontalAdvance(text) + 20, metrics.height() + 10);
  QImage blank(room * ratio, QImage::Format_ARGB32_Premultiplied);
  blank.setDevicePixelRatio(ratio);
  blank.fill(Qt::white);
  QImage drawn = blank;
  QPainter painter(&drawn);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(10, 5 + metrics.ascent()), text);
  painter.end();
  const auto [first, last] = DifferingColumns(blank, drawn);
  return last - first + 1;
}

QImage Grab(QPushButton* key) {
  return key->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

class CaptionFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { original_ = QApplication::style()->name(); }
  void cleanupTestCase() { QApplication::setStyle(original_); }

  void captionsWhole_data() {
    QTest::addColumn<QString>("style");
    for (const QString& key : QStyleFactory::keys()) QTest::newRow(qPrintable(key)) << key;
  }
  void captionsWhole() {
    QFETCH(QString, style);
    QApplication::setStyle(style);
    TForm1 form("dentaku");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList clipped;
    for (QPushButton* key : form.centralWidget()->findChildren<QPushButton*>()) {
      if (!key->isVisible()) continue;
      const QString caption = key->text();
      const QImage withCaption = Grab(key);
      key->setText(QString());
      const QImage without = Grab(key);
      key->setText(caption);
      const qreal ratio = withCaption.devicePixelRatio();
      const auto [first, last] = DifferingColumns(withCaption, without);
      const int ink = last - first + 1;
      const int expected = InkWidth(caption, key->font(), ratio);
      // Antialiasing may differ by a pixel at either end.
      if (ink < expected - 2) {
        clipped
            << QStringLiteral("%1 (%2 of %3 device pixels)").arg(caption).arg(ink).arg(expected);
      }
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(style + QStringLiteral(" clips ") + clipped.join(", ")));
  }

 private:
  QString original_;
};

int main(int argc, char* argv[]) { return RunWindowTest<CaptionFitTest>(argc, argv); }

#include "CaptionFitTest.moc"
