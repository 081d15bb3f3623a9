// A text value change on the main window, which Qt's UI Automation bridge
// raises as a notification.
#include <QAccessible>
#include <QMainWindow>

#include "AnnouncementsHeard.h"

std::optional<Heard> AnnouncementIn(QAccessibleEvent* event) {
  if (event->type() != QAccessible::ValueChanged) return std::nullopt;
  if (qobject_cast<QMainWindow*>(event->object()) == nullptr) return std::nullopt;
  const QVariant value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return Heard{value.toString(), std::nullopt};
}

bool ChannelCarriesPoliteness() { return false; }
