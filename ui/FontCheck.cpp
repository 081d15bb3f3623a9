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

// The face that Qt chose for a font, alone, without the fonts merged in to
// draw what it lacks.
struct Face {
  QFont font;
  QRawFont alone;
  // An outline face holds the same characters at every size.
  bool scalable = false;
};

// What one of the window's fonts can draw. Its face is asked first: it
// draws nearly every caption, and asking it looks at no other font. Only
// what the face lacks goes to the font with its fallbacks, whose first
// question for each script sorts every installed font.
class FontReach {
 public:
  FontReach(const QFont& font, const QRawFont& face) : font_(font), face_(face), merged_(font) {}

  const QFont& Font() const { return font_; }

  bool CanDraw(char32_t ch) const {
    // The merged font asks its face first too, so a yes of the face is its yes.
    return (face_.isValid() && face_.supportsCharacter(ch)) || merged_.inFontUcs4(ch);
  }

 private:
  QFont font_;
  QRawFont face_;
  QFontMetrics merged_;
};

// The window's fonts, each with its FontReach. A font's family list is
// resolved to its face once: the overlays' fonts differ from the keys' only
// in size, and looked up again at theirs, a missing first family of the
// list would set off a search through the fallbacks.
class FontReaches {
 public:
  const FontReach& For(const QFont& font) {
    for (const auto& reach : reaches_) {
      if (reach->Font() == font) return *reach;
    }
    return *reaches_.emplace_back(std::make_unique<FontReach>(font, FaceOf(font)));
  }

 private:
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

  std::vector<std::unique_ptr<FontReach>> reaches_;
  std::vector<Face> faces_;
};

// Adds to `missing` what `font` (with the fonts it falls back on) cannot draw.
void CheckText(const QString& text, const FontReach& font, QString& missing) {
  for (const char32_t ch : text.toUcs4()) {
    if (ch <= U' ' || ch == U'&') continue;  // spaces and access-letter marks are not drawn
    const QString one = QString::fromUcs4(&ch, 1);
    if (!missing.contains(one) && !font.CanDraw(ch)) missing += one;
  }
}

}  // namespace

bool CanCheckFonts() { return !QFontDatabase::families().isEmpty(); }

QString UndrawableCaptionChars(const QWidget& window) {
  QString missing;
  FontReaches fonts;
  // Hidden ones too: the overlays are hidden until an error shows them.
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    CheckText(button->text(), fonts.For(button->font()), missing);
  }
  for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
    for (const QAction* action : bar->actions()) {
      CheckText(action->text(), fonts.For(bar->font()), missing);
      if (const QMenu* menu = action->menu()) {
        for (const QAction* item : menu->actions()) {
          CheckText(item->text(), fonts.For(menu->font()), missing);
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
