/*
 * Compares the live window with the state the calculator core holds and words the first difference
 * found as a sentence; an empty string means they agree. StateMismatch checks the texts and
 * overlays standing in the form, while BoxMismatch goes through the recorded message boxes in
 * order, telling their kinds apart through KindOf. Escaped compares nothing with the core: it
 * looks for a window left open or a main window gone. None of them changes the form.
 */
#include "StormChecks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <array>
#include <string_view>

using dentaku::BoxKind;
using dentaku::CalcState;

namespace {

// Counted in UTF-16 units: a text of 60 is quoted whole, one of 61 is cut to 60 and followed by
// its full size.
constexpr qsizetype kShownTextLimit = 60;

QString FromBytes(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Shown(const QString& text) {
  if (text.size() <= kShownTextLimit) return '"' + text + '"';
  return QStringLiteral("\"%1…\" (%2 characters)").arg(text.left(kShownTextLimit)).arg(text.size());
}

// Empty when `field` holds exactly `text`, byte for byte.
QString TextMismatch(const QLineEdit* field, std::string_view text) {
  // Compared as bytes, because decoding the core's text would turn invalid UTF-8 into replacement
  // characters and could hide a difference.
  const QByteArray shown = field->text().toUtf8();
  if (shown == QByteArray(text.data(), static_cast<qsizetype>(text.size()))) return {};
  return QStringLiteral("%1 shows %2, the core holds %3")
      .arg(field->objectName(), Shown(field->text()), Shown(FromBytes(text)));
}

}  // namespace

QString StateMismatch(const TForm1& form, const CalcState& state) {
  QString fault = TextMismatch(form.Edit1, state.Edit1.view());
  // The order must follow the core's register index: A is 0, F is 5.
  const std::array<const QLineEdit*, dentaku::kRegisterCount> registers = {
      form.EditMemA, form.EditMemB, form.EditMemC, form.EditMemD, form.EditMemE, form.EditMemF};
  // A fault in the display already ends this loop, so the registers are then not compared.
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

std::optional<BoxKind> KindOf(const SeenBox& seen, const QWidget* mainWindow) {
  if (!seen.isMessageBox || seen.buttons != QMessageBox::Ok) return std::nullopt;
  if (seen.icon == QMessageBox::NoIcon && seen.owner == mainWindow &&
      seen.modality == Qt::WindowModal) {
    return BoxKind::Refusal;
  }
  // These two kinds share icon and modality, so the owner alone decides; any other owner gives no
  // kind.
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

QString BoxMismatch(const QList<SeenBox>& seen, const std::vector<ExpectedBox>& expected,
                    const QWidget* mainWindow) {
  // Equal counts also keep the indexing of `seen` below in range.
  if (static_cast<std::size_t>(seen.size()) != expected.size()) {
    return QStringLiteral("the window showed %1 boxes, the core asked for %2")
        .arg(seen.size())
        .arg(expected.size());
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SeenBox& box = seen[static_cast<qsizetype>(i)];
    const ExpectedBox& want = expected[i];
    const std::optional<BoxKind> kind = KindOf(box, mainWindow);
    // An unrecognised box has no value here, which equals no kind, so it counts as a fault.
    if (kind != want.box.kind) {
      return QStringLiteral("box %1 \"%2\" is not the %3")
          .arg(i)
          .arg(box.text, KindName(want.box.kind));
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

// The modal box is looked for first, since the loop below would report it merely as another
// window.
QString Escaped(const TForm1& form) {
  if (const QWidget* modal = QApplication::activeModalWidget()) {
    return QStringLiteral("a box is still open: \"%1\"").arg(modal->windowTitle());
  }
  if (!form.isVisible()) return QStringLiteral("the main window closed");
  for (const QWindow* window : QGuiApplication::topLevelWindows()) {
    // Hidden top-level windows may remain in Qt's list and are passed over.
    if (window->isVisible() && window != form.windowHandle()) {
      return QStringLiteral("another window is open: \"%1\" (%2)")
          .arg(window->title(), window->objectName());
    }
  }
  return {};
}
