// Qt's own announcement event.
#include <QAccessible>
#include <QAccessibleAnnouncementEvent>

#include "AnnouncementsHeard.h"

std::optional<Heard> AnnouncementIn(QAccessibleEvent* event) {
  if (event->type() != QAccessible::Announcement) return std::nullopt;
  // The type check above is what makes this unchecked downcast valid.
  auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
  return Heard{announcement->message(),
               announcement->politeness() == QAccessible::AnnouncementPoliteness::Assertive};
}

// Must agree with AnnouncementIn, which always fills assertive here; eachKey compares it when this
// is true.
bool ChannelCarriesPoliteness() { return true; }
