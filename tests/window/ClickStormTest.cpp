// A storm of random clicks on the window. A second calculator takes the key
// that lies under each click; after every click the window must show exactly
// that calculator's texts and overlays, must have shown (and closed) the same
// boxes, and must have nothing left open (StormChecks.h).
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "StormChecks.h"
#include "WindowTest.h"
#include "WindowTestMain.h"
#include "core/keys/Calculator.h"
#include "core/keys/Controls.h"
#include "ui/SystemLocale.h"

namespace {

using dentaku::BoxKind;
using dentaku::CalcState;
using dentaku::Calculator;
using dentaku::Control;

constexpr int kClicks = 20000;
// Fixed, so that every run clicks the same points.
constexpr std::uint32_t kSeed = 20060406;
// Most clicks aim at a key, so that the storm calculates; the rest land
// anywhere in the client area: fields, gaps and the edges between controls.
constexpr int kPercentAimedAtKeys = 85;

// The second calculator's window: it only records the boxes.
class ShadowWindow : public dentaku::WindowOps {
 public:
  void ShowBox(const dentaku::MessageBox& box) override {
    boxes.push_back({box, std::string(calculator->State().Edit1.view())});
  }
  // No click in the client area closes the window; the real window's
  // visibility is checked after every click.
  void CloseMainWindow() override {}

  const Calculator* calculator = nullptr;
  std::vector<ExpectedBox> boxes;
};

// A control of the client area; `control` is empty for the fields.
struct Placed {
  QWidget* widget;
  std::optional<Control> control;
};

bool IsOverlay(Control control) {
  return control == Control::ButtonErrorClr || control == Control::Button12;
}

// What a click at `point` reaches: the topmost control there, counting an
// overlay as present when the core says it is visible. `placed` is in
// creation order, which is the stacking order.
const Placed* Target(const std::vector<Placed>& placed, const CalcState& state, QPoint point) {
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (it->control == Control::ButtonErrorClr && !state.ButtonErrorClrVisible) continue;
    if (it->control == Control::Button12 && !state.Button12Visible) continue;
    if (it->widget->geometry().contains(point)) return &*it;
  }
  return nullptr;
}

// The offscreen platform reports, for every box it shows, window features it
// lacks; any other warning during the storm fails it.
QtMessageHandler forwardMessage = nullptr;

void DropPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) {
    return;
  }
  forwardMessage(type, context, message);
}

struct PlatformLimitsDropped {
  PlatformLimitsDropped() { forwardMessage = qInstallMessageHandler(DropPlatformLimits); }
  ~PlatformLimitsDropped() { qInstallMessageHandler(forwardMessage); }
  PlatformLimitsDropped(const PlatformLimitsDropped&) = delete;
  PlatformLimitsDropped& operator=(const PlatformLimitsDropped&) = delete;
};

// One storm on one window: the set-up (the window's controls in stacking
// order and the second calculator), the clicks, and what they reached.
class Storm {
 public:
  explicit Storm(WindowFixture& window)
      : form_(window.Form()),
        catcher_(window.Boxes()),
        client_(window.Client()),
        shadow_(shadowWindow_, QCoreApplication::applicationFilePath().toStdString(),
                dentaku::NumberTexts::ForSeparator(SystemDecimalSeparator())) {
    shadowWindow_.calculator = &shadow_;
    for (QObject* child : client_->children()) {
      if (auto* widget = qobject_cast<QWidget*>(child)) {
        placed_.push_back({widget, dentaku::ControlFromName(widget->objectName().toStdString())});
      }
    }
    for (const Placed& p : placed_) {
      if (p.control && !IsOverlay(*p.control)) keys_.push_back(&p);
    }
  }
  Storm(const Storm&) = delete;
  Storm& operator=(const Storm&) = delete;

  // The keys a click can aim at: every control but the overlays.
  QStringList KeyNames() const {
    QStringList names;
    for (const Placed* key : keys_) names << key->widget->objectName();
    return names;
  }
  QString StartMismatch() const { return StateMismatch(form_, shadow_.State()); }
  int Hits(const QString& name) const { return hits_.value(name); }

  // Click number `click`, at a random point, on the window and on the second
  // calculator: what then differs, or the empty string.
  QString Click(int click) {
    const QPoint point = RandomPoint();
    const Placed* target = Target(placed_, shadow_.State(), point);
    const QString targetName =
        target != nullptr ? target->widget->objectName() : QStringLiteral("(client area)");
    ++hits_[targetName];
    const QString where = QStringLiteral("click %1 at (%2, %3) on %4: ")
                              .arg(click)
                              .arg(point.x())
                              .arg(point.y())
                              .arg(targetName);

    if (target != nullptr && target->control) shadow_.Click(*target->control);
    try {
      QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        client_->mapTo(&form_, point));
    } catch (const std::exception& error) {
      return where + "an exception escaped: " + error.what();
    } catch (...) {
      return where + "an exception escaped";
    }

    const QList<SeenBox> seen = catcher_.Take();
    for (const SeenBox& box : seen) {
      const std::optional<BoxKind> kind = KindOf(box, &form_);
      ++boxes_[kind ? KindName(*kind) : QStringLiteral("unknown")];
    }
    QString fault = Escaped(form_);
    if (fault.isEmpty()) fault = StateMismatch(form_, shadow_.State());
    if (fault.isEmpty()) fault = BoxMismatch(seen, shadowWindow_.boxes, &form_);
    if (!fault.isEmpty()) return where + fault;
    shadowWindow_.boxes.clear();

    longestDisplay_ = std::max(longestDisplay_, form_.Edit1->text().size());
    for (const QLineEdit* field : {form_.EditMemA, form_.EditMemB, form_.EditMemC, form_.EditMemD,
                                   form_.EditMemE, form_.EditMemF}) {
      longestRegister_ = std::max(longestRegister_, field->text().size());
    }
    return {};
  }

  // What the storm did, for the log: its time, the longest texts, the clicks
  // on each control and the boxes closed.
  void Report(int clicks, qint64 milliseconds) const {
    qInfo("%d clicks in %.1f s; longest display %lld characters, longest register %lld", clicks,
          static_cast<double>(milliseconds) / 1000.0, static_cast<long long>(longestDisplay_),
          static_cast<long long>(longestRegister_));
    QStringList line;
    for (auto it = hits_.cbegin(); it != hits_.cend(); ++it) {
      line << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
      if (line.size() == 8 || std::next(it) == hits_.cend()) {
        qInfo("clicks: %s", qPrintable(line.join(", ")));
        line.clear();
      }
    }
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
      qInfo("closed %d × %s", it.value(), qPrintable(it.key()));
    }
  }

 private:
  int Below(std::size_t n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

  QPoint RandomPoint() {
    if (Below(100) < kPercentAimedAtKeys) {
      const QRect key = keys_[static_cast<std::size_t>(Below(keys_.size()))]->widget->geometry();
      return {key.left() + Below(static_cast<std::size_t>(key.width())),
              key.top() + Below(static_cast<std::size_t>(key.height()))};
    }
    return {Below(static_cast<std::size_t>(client_->width())),
            Below(static_cast<std::size_t>(client_->height()))};
  }

  TForm1& form_;
  BoxCatcher& catcher_;
  QWidget* client_;
  ShadowWindow shadowWindow_;
  Calculator shadow_;  // after shadowWindow_, which it refers to
  std::vector<Placed> placed_;
  std::vector<const Placed*> keys_;  // into placed_
  std::mt19937 random_{kSeed};
  QMap<QString, int> hits_;
  QMap<QString, int> boxes_;
  qsizetype longestDisplay_ = 0;
  qsizetype longestRegister_ = 0;
};

}  // namespace

class ClickStormTest : public WindowTest {
  Q_OBJECT

 private:
  // Warnings fail the storm from the opening of its window on.
  void BeforeWindow() override {
    quiet_.emplace();
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
  }

  std::optional<PlatformLimitsDropped> quiet_;

 private slots:
  // While the test's own message handler is still the one installed.
  void cleanupTestCase() { quiet_.reset(); }

  void storm() {
    Storm run(Window());
    QCOMPARE(run.KeyNames().size(), qsizetype{dentaku::kControlCount - 2});
    QCOMPARE(run.StartMismatch(), QString());

    QElapsedTimer clock;
    clock.start();
    for (int click = 0; click < kClicks; ++click) {
      const QString fault = run.Click(click);
      if (!fault.isEmpty()) QFAIL(qPrintable(fault));
    }
    run.Report(kClicks, clock.elapsed());

    // A storm that missed a key or never raised an overlay proves little.
    for (const QString& key : run.KeyNames()) QVERIFY2(run.Hits(key) > 0, qPrintable(key));
    QVERIFY(run.Hits(QStringLiteral("ButtonErrorClr")) > 0);
    QVERIFY(run.Hits(QStringLiteral("Button12")) > 0);
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<ClickStormTest>(argc, argv); }

#include "ClickStormTest.moc"
