// Announcements on Windows before Qt 6.8: Qt's UI Automation bridge raises a
// notification (UiaRaiseNotificationEvent, the most recent replacing older
// ones) for every value change that carries a text, which Narrator and NVDA
// speak wherever the focus is. The window itself carries it: the display's
// own value stays what it shows.
#include <QAccessible>
#include <QWidget>

#include "ui/Announcer.h"

namespace dentaku::ui {

namespace {

class ValueChangeChannel : public AnnouncementChannel {
 public:
  explicit ValueChangeChannel(QWidget* window) : window_(window) {}

  // Qt raises every such notification as important: an error and a result
  // are processed alike.
  void Present(const QString& text, Politeness) override {
    QAccessibleValueChangeEvent event(window_, text);
    QAccessible::updateAccessibility(&event);
  }

 private:
  QWidget* window_;
};

}  // namespace

std::unique_ptr<AnnouncementChannel> MakeAnnouncementChannel(QWidget* window) {
  return std::make_unique<ValueChangeChannel>(window);
}

}  // namespace dentaku::ui
