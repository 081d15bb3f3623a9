#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// One axis: the start nearest to `designed` that keeps [start, start+length)
// within [low, low+room); when it cannot, the start stays at `low`.
int PlaceSpan(int designed, int length, int low, int room) {
  if (length >= room) return low;
  return std::clamp(designed, low, low + room - length);
}

QRect AvailableAround(const QWidget* window, QPoint designed) {
  const QScreen* screen = QGuiApplication::screenAt(designed);
  if (screen == nullptr) screen = window->screen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

// Places the window three times at its first show. The widget's Show
// comes first. Qt then applies a geometry from the command line
// (-qwindowgeometry, -geometry) to the native window, and sends that
// window's own Show: the second placement overrides it before the window is
// mapped. An off-screen window would never be exposed. The third comes at
// the first Expose: only then has a window manager framed the window, so
// that the frame's size is known. Later moves are the user's.
class Placer : public QObject {
 public:
  Placer(QWidget* window, QPoint designed) : QObject(window), window_(window), designed_(designed) {
    window->installEventFilter(this);
  }

  void Place() {
    const QRect available = AvailableAround(window_, designed_);
    if (available.isEmpty()) return;
    // Before it is laid out a window may not have its fixed size yet.
    const QSize frame = window_->frameGeometry().size().expandedTo(window_->sizeHint());
    const QPoint place = PlaceWindow(designed_, frame, available);
    // The native window may stand elsewhere than the widget knows yet.
    if (QWindow* native = window_->windowHandle(); native != nullptr) {
      if (native->framePosition() != place) native->setFramePosition(place);
    } else if (window_->pos() != place) {
      window_->move(place);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      Place();
      shown_ = window_->windowHandle();
      if (shown_ != nullptr) shown_->installEventFilter(this);
    } else if (watched == shown_ && event->type() == QEvent::Show) {
      Place();
    } else if (watched == shown_ && event->type() == QEvent::Expose && shown_->isExposed()) {
      shown_->removeEventFilter(this);
      window_->removeEventFilter(this);
      shown_ = nullptr;
      Place();
    }
    return false;
  }

 private:
  QWidget* window_;
  QPoint designed_;
  QWindow* shown_ = nullptr;
};

}  // namespace

QPoint PlaceWindow(QPoint designed, QSize frame, QRect available) {
  return {PlaceSpan(designed.x(), frame.width(), available.left(), available.width()),
          PlaceSpan(designed.y(), frame.height(), available.top(), available.height())};
}

void KeepOnScreen(QWidget* window, QPoint designed) {
  auto* placer = new Placer(window, designed);
  placer->Place();
}
