// The notification object appearing, with its label's text.
#include <QAccessible>

#include "AnnouncementsHeard.h"

std::optional<Heard> AnnouncementIn(QAccessibleEvent* event) {
  if (event->type() != QAccessible::ObjectShow) return std::nullopt;
  QAccessibleInterface* notice = event->accessibleInterface();
  if (notice == nullptr || notice->role() != QAccessible::Notification) return std::nullopt;
  // A notification without exactly one child still counts as heard, so a test comparing texts
  // fails on this text instead of missing the event.
  if (notice->childCount() != 1) return Heard{QStringLiteral("(no label)"), std::nullopt};
  return Heard{notice->child(0)->text(QAccessible::Name), std::nullopt};
}

// Goes with the empty assertive above: eachKey then skips its politeness check.
bool ChannelCarriesPoliteness() { return false; }
