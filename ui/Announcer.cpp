/*
 * Say stores the text and queues at most one Present, which sends whatever was stored last.
 */
#include "ui/Announcer.h"

#include <QAccessible>
#include <QWidget>
#include <utility>

namespace dentaku::ui {

Announcer::Announcer(QWidget* window) : window_(window) {}

Announcer::~Announcer() = default;

void Announcer::Say(const QString& text, Politeness politeness) {
  if (!QAccessible::isActive()) return;
  pending_ = text;
  politeness_ = politeness;
  if (queued_) return;
  queued_ = true;
  // Queued on this object, so that nothing runs once it is gone.
  QMetaObject::invokeMethod(this, &Announcer::Present, Qt::QueuedConnection);
}

void Announcer::Present() {
  // Cleared before the channel is called, so that a Say from then on queues a new call.
  queued_ = false;
  const QString text = std::exchange(pending_, QString());
  // Assistive technology may have stopped since Say; the text is then dropped.
  if (!QAccessible::isActive()) return;
  if (channel_ == nullptr) channel_ = MakeAnnouncementChannel(window_);
  channel_->Present(text, politeness_);
}

}  // namespace dentaku::ui
