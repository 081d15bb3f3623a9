// Announcements as Qt's own announcement event (Qt 6.8 and later), which
// each platform's accessibility bridge passes on in its own way: an AT-SPI
// announcement, a UI Automation notification.
#include <QAccessible>
#include <QAccessibleAnnouncementEvent>
#include <QWidget>

#include "ui/Announcer.h"

namespace dentaku::ui {

namespace {

class QtEventChannel : public AnnouncementChannel {
 public:
  explicit QtEventChannel(QWidget* window) : window_(window) {}

  void Present(const QString& text, Politeness politeness) override {
    QAccessibleAnnouncementEvent event(window_, text);
    event.setPoliteness(politeness == Politeness::Assertive
                            ? QAccessible::AnnouncementPoliteness::Assertive
                            : QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
  }

 private:
  QWidget* window_;
};

}  // namespace

std::unique_ptr<AnnouncementChannel> MakeAnnouncementChannel(QWidget* window) {
  return std::make_unique<QtEventChannel>(window);
}

}  // namespace dentaku::ui
