#include "ui/CaptionRoomStyle.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>

CaptionRoomStyle::CaptionRoomStyle() : QProxyStyle(QApplication::style()->name()) {}

void CaptionRoomStyle::drawControl(ControlElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
  const auto* label = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element != CE_PushButtonLabel || label == nullptr || widget == nullptr ||
      !label->icon.isNull()) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // The label comes in the style's contents rectangle; the caption may use
  // the whole button, centred as before.
  const int missing = option->fontMetrics.horizontalAdvance(label->text) - option->rect.width();
  if (missing <= 0) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // Widened alike on both sides, so that the centre, and with it the
  // caption's place, stays where the style put it.
  const QRect button = widget->rect();
  const int side = std::min({(missing + 1) / 2, option->rect.left() - button.left(),
                             button.right() - option->rect.right()});
  QStyleOptionButton wider(*label);
  wider.rect = option->rect.adjusted(-side, 0, side, 0);
  QProxyStyle::drawControl(element, &wider, painter, widget);
}
