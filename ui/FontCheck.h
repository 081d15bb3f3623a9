#pragma once
// Whether the installed fonts can draw what the window writes. Without a
// Japanese font the keys' captions, the menu and the overlays show as boxes.
#include <QString>

class QWidget;

// Whether the platform knows the installed fonts at all; Qt's minimal
// platform, for one, knows none, and every character would seem undrawable.
bool CanCheckFonts();

// The characters of the window's captions and menu that no installed font
// can draw in the font they are shown in, each once, in the order met.
QString UndrawableCaptionChars(const QWidget& window);

// The warning for standard error when some cannot be drawn: one line naming
// the package to install, ending with a newline.
QString MissingFontWarning(const QString& undrawable);

// Writes that warning to standard error when some character cannot be drawn.
// Where the platform knows no fonts it checks nothing.
void WarnOfUndrawableCaptions(const QWidget& window);
