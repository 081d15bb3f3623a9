#include "ui/FontCheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

#include "ui/Platform.h"

namespace {

// Adds to `missing` what `font` (with the fonts it falls back on) cannot draw.
void CheckText(const QString& text, const QFont& font, QString& missing) {
  const QFontMetrics metrics(font);
  for (const char32_t ch : text.toUcs4()) {
    if (ch <= U' ' || ch == U'&') continue;  // spaces and access-letter marks are not drawn
    const QString one = QString::fromUcs4(&ch, 1);
    if (!missing.contains(one) && !metrics.inFontUcs4(ch)) missing += one;
  }
}

}  // namespace

bool CanCheckFonts() { return !QFontDatabase::families().isEmpty(); }

QString UndrawableCaptionChars(const QWidget& window) {
  QString missing;
  // Hidden ones too: the overlays are hidden until an error shows them.
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    CheckText(button->text(), button->font(), missing);
  }
  for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
    for (const QAction* action : bar->actions()) {
      CheckText(action->text(), bar->font(), missing);
      if (const QMenu* menu = action->menu()) {
        for (const QAction* item : menu->actions()) CheckText(item->text(), menu->font(), missing);
      }
    }
  }
  return missing;
}

QString MissingFontWarning(const QString& undrawable) {
  return QStringLiteral(
             "dentaku: warning: no installed font can draw %1 character(s) of the "
             "keys and menu, which will show as boxes; %2\n")
      .arg(undrawable.toUcs4().size())
      .arg(JapaneseFontRemedy());
}
