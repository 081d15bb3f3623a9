#pragma once
// A style that gives a key's caption the room it needs.
//
// Some styles keep wide margins inside a button. There a caption that fits
// the button, such as "Clear A" on its 57 pixels, loses its first and last
// letters. This style widens the caption's rectangle just enough, within
// the button, and only where it is too narrow. Everything else is the
// application style's own, so a caption that fits is drawn as before.
#include <QProxyStyle>

class CaptionRoomStyle : public QProxyStyle {
 public:
  // A copy of the application style, made by its name.
  CaptionRoomStyle();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};
