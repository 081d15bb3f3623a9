// A storm of random clicks on the window. A second calculator takes the key
// that lies under each click; after every click the window must show exactly
// that calculator's texts and overlays, must have shown (and closed) the same
// boxes, and must have nothing left open.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "BoxCatcher.h"
#include "TestRunners.h"
#include "core/keys/Calculator.h"
#include "core/keys/Controls.h"
#include "ui/SystemLocale.h"
#include "ui/Unit1.h"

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
constexpr qsizetype kShownTextLimit = 60;

// A box as the core asked for it, with the display it had at that moment.
struct ExpectedBox {
  dentaku::MessageBox box;
  std::string display;
};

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

QString FromBytes(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Shown(const QString& text) {
  if (text.size() <= kShownTextLimit) return '"' + text + '"';
  return QStringLiteral("\"%1…\" (%2 characters)").arg(text.left(kShownTextLimit)).arg(text.size());
}

// Empty when `field` holds exactly `text`, byte for byte.
QString TextMismatch(const QLineEdit* field, std::string_view text) {
  const QByteArray shown = field->text().toUtf8();
  if (shown == QByteArray(text.data(), static_cast<qsizetype>(text.size()))) return {};
  return QStringLiteral("%1 shows %2, the core holds %3")
      .arg(field->objectName(), Shown(field->text()), Shown(FromBytes(text)));
}

// Empty when the window shows `state`; otherwise what differs.
QString StateMismatch(const TForm1& form, const CalcState& state) {
  QString fault = TextMismatch(form.Edit1, state.Edit1.view());
  const std::array<const QLineEdit*, dentaku::kRegisterCount> registers = {
      form.EditMemA, form.EditMemB, form.EditMemC, form.EditMemD, form.EditMemE, form.EditMemF};
  for (int i = 0; fault.isEmpty() && i < dentaku::kRegisterCount; ++i) {
    fault = TextMismatch(registers[i], state.EditMem[i]);
  }
  if (!fault.isEmpty()) return fault;
  if (form.ButtonErrorClr->isVisible() != state.ButtonErrorClrVisible) {
    return QStringLiteral("ButtonErrorClr visible %1, the core says %2")
        .arg(form.ButtonErrorClr->isVisible())
        .arg(state.ButtonErrorClrVisible);
  }
  if (form.Button12->isVisible() != state.Button12Visible) {
    return QStringLiteral("Button12 visible %1, the core says %2")
        .arg(form.Button12->isVisible())
        .arg(state.Button12Visible);
  }
  return {};
}

// Which of the three boxes the window showed, told by icon, owner and
// modality; empty for anything else.
std::optional<BoxKind> KindOf(const SeenBox& seen, const QWidget* mainWindow) {
  if (!seen.isMessageBox || seen.buttons != QMessageBox::Ok) return std::nullopt;
  if (seen.icon == QMessageBox::NoIcon && seen.owner == mainWindow &&
      seen.modality == Qt::WindowModal) {
    return BoxKind::Refusal;
  }
  if (seen.icon == QMessageBox::Critical && seen.modality == Qt::ApplicationModal) {
    if (seen.owner == mainWindow) return BoxKind::Error;
    if (seen.owner == nullptr) return BoxKind::Math;
  }
  return std::nullopt;
}

QString KindName(BoxKind kind) {
  switch (kind) {
    case BoxKind::Error: return QStringLiteral("error dialog");
    case BoxKind::Math: return QStringLiteral("maths report");
    case BoxKind::Refusal: return QStringLiteral("refusal of e^x");
  }
  return {};
}

// Empty when the window showed the boxes the core asked for, in order, each
// over the display the core had then.
QString BoxMismatch(const QList<SeenBox>& seen, const std::vector<ExpectedBox>& expected,
                    const QWidget* mainWindow) {
  if (static_cast<std::size_t>(seen.size()) != expected.size()) {
    return QStringLiteral("the window showed %1 boxes, the core asked for %2")
        .arg(seen.size())
        .arg(expected.size());
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SeenBox& box = seen[static_cast<qsizetype>(i)];
    const ExpectedBox& want = expected[i];
    const std::optional<BoxKind> kind = KindOf(box, mainWindow);
    if (kind != want.box.kind) {
      return QStringLiteral("box %1 \"%2\" is not the %3").arg(i).arg(box.text, KindName(want.box.kind));
    }
    if (box.caption != FromBytes(want.box.caption) || box.text != FromBytes(want.box.text)) {
      return QStringLiteral("box %1 shows \"%2\": \"%3\", the core asked for \"%4\": \"%5\"")
          .arg(i)
          .arg(box.caption, box.text, FromBytes(want.box.caption), FromBytes(want.box.text));
    }
    if (box.display != FromBytes(want.display)) {
      return QStringLiteral("box %1 opened over the display %2, the core had %3")
          .arg(i)
          .arg(Shown(box.display), Shown(FromBytes(want.display)));
    }
  }
  return {};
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
};

// Empty when only the main window is open and no box is.
QString Escaped(const TForm1& form) {
  if (const QWidget* modal = QApplication::activeModalWidget()) {
    return QStringLiteral("a box is still open: \"%1\"").arg(modal->windowTitle());
  }
  if (!form.isVisible()) return QStringLiteral("the main window closed");
  for (const QWindow* window : QGuiApplication::topLevelWindows()) {
    if (window->isVisible() && window != form.windowHandle()) {
      return QStringLiteral("another window is open: \"%1\" (%2)")
          .arg(window->title(), window->objectName());
    }
  }
  return {};
}

}  // namespace

class ClickStormTest : public QObject {
  Q_OBJECT

 private slots:
  void storm();
};

void ClickStormTest::storm() {
  const PlatformLimitsDropped quiet;
  QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
  const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
  TForm1 form(programPath);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  BoxCatcher catcher(form.Edit1);
  ShadowWindow shadowWindow;
  Calculator shadow(shadowWindow, programPath,
                    dentaku::NumberTexts::ForSeparator(SystemDecimalSeparator()));
  shadowWindow.calculator = &shadow;

  QWidget* client = form.centralWidget();
  std::vector<Placed> placed;
  for (QObject* child : client->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child)) {
      placed.push_back({widget, dentaku::ControlFromName(widget->objectName().toStdString())});
    }
  }
  std::vector<const Placed*> keys;
  for (const Placed& p : placed) {
    if (p.control && !IsOverlay(*p.control)) keys.push_back(&p);
  }
  QCOMPARE(keys.size(), static_cast<std::size_t>(dentaku::kControlCount - 2));
  QCOMPARE(StateMismatch(form, shadow.State()), QString());

  std::mt19937 random(kSeed);
  const auto below = [&random](std::size_t n) {
    return static_cast<int>(random() % static_cast<std::uint32_t>(n));
  };
  QMap<QString, int> hits;
  QMap<QString, int> boxes;
  qsizetype longestDisplay = 0;
  qsizetype longestRegister = 0;
  QElapsedTimer clock;
  clock.start();
  for (int click = 0; click < kClicks; ++click) {
    QPoint point;
    if (below(100) < kPercentAimedAtKeys) {
      const QRect key = keys[static_cast<std::size_t>(below(keys.size()))]->widget->geometry();
      point = {key.left() + below(static_cast<std::size_t>(key.width())),
               key.top() + below(static_cast<std::size_t>(key.height()))};
    } else {
      point = {below(static_cast<std::size_t>(client->width())),
               below(static_cast<std::size_t>(client->height()))};
    }
    const Placed* target = Target(placed, shadow.State(), point);
    const QString targetName =
        target != nullptr ? target->widget->objectName() : QStringLiteral("(client area)");
    ++hits[targetName];
    const QString where = QStringLiteral("click %1 at (%2, %3) on %4: ")
                              .arg(click)
                              .arg(point.x())
                              .arg(point.y())
                              .arg(targetName);

    if (target != nullptr && target->control) shadow.Click(*target->control);
    try {
      QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        client->mapTo(&form, point));
    } catch (const std::exception& error) {
      QFAIL(qPrintable(where + "an exception escaped: " + error.what()));
    } catch (...) {
      QFAIL(qPrintable(where + "an exception escaped"));
    }

    const QList<SeenBox> seen = catcher.Take();
    for (const SeenBox& box : seen) {
      const std::optional<BoxKind> kind = KindOf(box, &form);
      ++boxes[kind ? KindName(*kind) : QStringLiteral("unknown")];
    }
    QString fault = Escaped(form);
    if (fault.isEmpty()) fault = StateMismatch(form, shadow.State());
    if (fault.isEmpty()) fault = BoxMismatch(seen, shadowWindow.boxes, &form);
    if (!fault.isEmpty()) QFAIL(qPrintable(where + fault));
    shadowWindow.boxes.clear();

    longestDisplay = std::max(longestDisplay, form.Edit1->text().size());
    for (const QLineEdit* field :
         {form.EditMemA, form.EditMemB, form.EditMemC, form.EditMemD, form.EditMemE, form.EditMemF}) {
      longestRegister = std::max(longestRegister, field->text().size());
    }
  }

  qInfo("%d clicks in %.1f s; longest display %lld characters, longest register %lld", kClicks,
        static_cast<double>(clock.elapsed()) / 1000.0, static_cast<long long>(longestDisplay),
        static_cast<long long>(longestRegister));
  QStringList line;
  for (auto it = hits.cbegin(); it != hits.cend(); ++it) {
    line << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    if (line.size() == 8 || std::next(it) == hits.cend()) {
      qInfo("clicks: %s", qPrintable(line.join(", ")));
      line.clear();
    }
  }
  for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
    qInfo("closed %d × %s", it.value(), qPrintable(it.key()));
  }

  // A storm that missed a key or never raised an overlay proves little.
  for (const Placed* key : keys) {
    QVERIFY2(hits.value(key->widget->objectName()) > 0, qPrintable(key->widget->objectName()));
  }
  QVERIFY(hits.value(QStringLiteral("ButtonErrorClr")) > 0);
  QVERIFY(hits.value(QStringLiteral("Button12")) > 0);
}

[[maybe_unused]] const bool kRegistered = RegisterWindowTest<ClickStormTest>();

#include "ClickStormTest.moc"
