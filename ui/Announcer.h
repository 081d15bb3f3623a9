#pragma once
// Tells a screen reader what the window has just done: a result, an error.
// What changes in the display does not have the focus, and screen readers
// speak only what changes where the focus is; an announcement reaches the
// user wherever the focus is. Nothing is made or sent while no assistive
// technology is active, and only the last text of a turn of the event loop
// is sent, so that a burst of keys does not queue speech.
#include <QObject>
#include <QString>
#include <memory>

class QWidget;

namespace dentaku::ui {

enum class Politeness {
  Polite,     // after whatever is being said
  Assertive,  // at once: an error
};

// How the platform's assistive technology is told; one per platform and Qt
// version (Announcer*.cpp), chosen by the build.
class AnnouncementChannel {
 public:
  virtual ~AnnouncementChannel() = default;
  virtual void Present(const QString& text, Politeness politeness) = 0;
};

std::unique_ptr<AnnouncementChannel> MakeAnnouncementChannel(QWidget* window);

class Announcer : public QObject {
 public:
  // `window` is the main window, which outlives the announcer.
  explicit Announcer(QWidget* window);
  ~Announcer() override;

  void Say(const QString& text, Politeness politeness);

 private:
  void Present();

  QWidget* window_;
  std::unique_ptr<AnnouncementChannel> channel_;  // made at the first announcement
  QString pending_;
  Politeness politeness_ = Politeness::Polite;
  bool queued_ = false;
};

}  // namespace dentaku::ui
