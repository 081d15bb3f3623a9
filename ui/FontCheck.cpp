#include "ui/FontCheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <vector>

#include "ui/Platform.h"

namespace {

// Whether `a` and `b` are the same font but for their size.
bool SameButSize(const QFont& a, const QFont& b) {
  QFont sized(b);
  if (a.pixelSize() > 0) {
    sized.setPixelSize(a.pixelSize());
  } else {
    sized.setPointSizeF(a.pointSizeF());
  }
  return sized == a;
}

// What the window's fonts can draw. A font's own face is asked first: it
// draws nearly every caption, and asking it looks at no other font. What it
// lacks, another face of the window may have: the merged font's fallbacks
// are every installed family, loaded whatever their script, so it would find
// that face too. Only what no face has goes to the merged font, whose first
// question for each script sorts every installed font.
class CaptionFonts {
 public:
  bool CanDraw(const QFont& font, char32_t ch) {
    const Font& asked = For(font);
    if (asked.face.isValid() && asked.face.supportsCharacter(ch)) return true;
    for (const Face& face : faces_) {
      if (face.alone.isValid() && face.alone.supportsCharacter(ch)) return true;
    }
    return asked.merged.inFontUcs4(ch);
  }

 private:
  struct Font {
    QFont font;
    QRawFont face;
    QFontMetrics merged;
  };
  // The face that Qt chose for a font, alone, without the fonts merged in
  // to draw what it lacks.
  struct Face {
    QFont font;
    QRawFont alone;
    // An outline face holds the same characters at every size.
    bool scalable = false;
  };

  const Font& For(const QFont& font) {
    for (const auto& known : fonts_) {
      if (known->font == font) return *known;
    }
    return *fonts_.emplace_back(
        std::make_unique<Font>(Font{font, FaceOf(font), QFontMetrics(font)}));
  }

  // A font's family list is resolved to its face once: the overlays' fonts
  // differ from the keys' only in size, and looked up again at theirs, a
  // missing first family of the list would set off a search through the
  // fallbacks.
  QRawFont FaceOf(const QFont& font) {
    for (const Face& face : faces_) {
      if (face.scalable && SameButSize(face.font, font)) return face.alone;
    }
    // The font's own first engine. For a font the window has drawn, the
    // paint has made it; a copy without font merging would be a new engine,
    // set up afresh from the font configuration.
    const QRawFont alone = QRawFont::fromFont(font);
    faces_.push_back(
        {font, alone, QFontDatabase::isSmoothlyScalable(alone.familyName(), alone.styleName())});
    return alone;
  }

  std::vector<std::unique_ptr<Font>> fonts_;
  std::vector<Face> faces_;
};

// Adds to `missing` what `font` (with the fonts it falls back on) cannot draw.
void CheckText(const QString& text, const QFont& font, CaptionFonts& fonts, QString& missing) {
  for (const char32_t ch : text.toUcs4()) {
    if (ch <= U' ' || ch == U'&') continue;  // spaces and access-letter marks are not drawn
    const QString one = QString::fromUcs4(&ch, 1);
    if (!missing.contains(one) && !fonts.CanDraw(font, ch)) missing += one;
  }
}

}  // namespace

bool CanCheckFonts() { return !QFontDatabase::families().isEmpty(); }

QString UndrawableCaptionChars(const QWidget& window) {
  QString missing;
  CaptionFonts fonts;
  // Hidden ones too: the overlays are hidden until an error shows them.
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    CheckText(button->text(), button->font(), fonts, missing);
  }
  for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
    for (const QAction* action : bar->actions()) {
      CheckText(action->text(), bar->font(), fonts, missing);
      if (const QMenu* menu = action->menu()) {
        for (const QAction* item : menu->actions()) {
          CheckText(item->text(), menu->font(), fonts, missing);
        }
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

void WarnOfUndrawableCaptions(const QWidget& window) {
  if (!CanCheckFonts()) return;
  if (const QString undrawable = UndrawableCaptionChars(window); !undrawable.isEmpty()) {
    std::fputs(MissingFontWarning(undrawable).toLocal8Bit().constData(), stderr);
  }
}
