// Announcements on AT-SPI before Qt 6.8, which has no announcement of its
// own there: a notification appearing, which Orca speaks wherever the focus
// is ("通知 3") and flashes on a braille display. The notification is an
// unfocusable object of no size in the main window, with a label holding
// the text; each announcement shows it anew. Orca speaks every notification
// at once, so polite and assertive texts are presented alike.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "ui/Announcer.h"

namespace dentaku::ui {

// Outside the anonymous namespace: its accessible interface is found by its
// class name.
class AnnouncementNotice : public QWidget {
  Q_OBJECT

 public:
  explicit AnnouncementNotice(QWidget* window) : QWidget(window), label_(new QLabel(this)) {
    setObjectName(QStringLiteral("AnnouncementNotice"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setTextFormat(Qt::PlainText);
    label_->setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    label_->setGeometry(0, 0, 0, 0);
  }

  void Show(const QString& text) {
    // Hidden while the text changes, so that only the new text appears.
    hide();
    label_->setText(text);
    show();
  }

 private:
  QLabel* label_;
};

namespace {

class NoticeAccessible : public QAccessibleWidget {
 public:
  explicit NoticeAccessible(QWidget* notice)
      : QAccessibleWidget(notice, QAccessible::Notification) {}
};

QAccessibleInterface* NoticeFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(AnnouncementNotice::staticMetaObject.className())) {
    return nullptr;
  }
  return new NoticeAccessible(static_cast<QWidget*>(object));
}

class NotificationChannel : public AnnouncementChannel {
 public:
  explicit NotificationChannel(QWidget* window) {
    static const bool installed = (QAccessible::installFactory(&NoticeFactory), true);
    (void)installed;
    notice_ = new AnnouncementNotice(window);
  }

  void Present(const QString& text, Politeness) override {
    if (notice_ != nullptr) notice_->Show(text);
  }

 private:
  QPointer<AnnouncementNotice> notice_;  // owned by the window
};

}  // namespace

std::unique_ptr<AnnouncementChannel> MakeAnnouncementChannel(QWidget* window) {
  return std::make_unique<NotificationChannel>(window);
}

}  // namespace dentaku::ui

#include "AnnouncerAtspi.moc"
