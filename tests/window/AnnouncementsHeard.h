#pragma once
// What assistive technology is told, seen as the platform's accessibility
// bridge would see it: an update handler takes every accessibility event of
// the program, and the build's announcement channel (AnnouncementsHeard*.cpp,
// one per channel) picks out its announcements.
#include <QList>
#include <QString>
#include <optional>

class QAccessibleEvent;

struct Heard {
  QString text;
  // Where the channel carries it: whether the text interrupts.
  std::optional<bool> assertive;

  friend bool operator==(const Heard&, const Heard&) = default;
};

// The announcement that `event` carries, if it is one of the channel's.
std::optional<Heard> AnnouncementIn(QAccessibleEvent* event);
// Whether the channel tells polite texts from assertive ones.
bool ChannelCarriesPoliteness();

// Records announcements from its making to its end. Accessibility is active
// while it exists unless switched off, as when a screen reader listens.
class AnnouncementsHeard {
 public:
  AnnouncementsHeard();
  ~AnnouncementsHeard();

  static void SetActive(bool active);
  // The announcements since the last call, oldest first, once the event loop
  // has come round.
  QList<Heard> Take();
};
