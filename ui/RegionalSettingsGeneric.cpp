// Where Qt itself tells of a change: QEvent::LocaleChange reaches every
// widget.
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "ui/RegionalSettings.h"

namespace {

// Runs a callback each time the given window receives QEvent::LocaleChange, through an event
// filter that is the window's child and is deleted with it.
class LocaleChangeWatch : public QObject {
 public:
  LocaleChangeWatch(QWidget* window, std::function<void()> changed)
      : QObject(window), changed_(std::move(changed)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) changed_();
    // False lets the window still handle the event itself.
    return false;
  }

 private:
  std::function<void()> changed_;
};

}  // namespace

void WatchRegionalSettings(QWidget* window, std::function<void()> changed) {
  new LocaleChangeWatch(window, std::move(changed));
}
