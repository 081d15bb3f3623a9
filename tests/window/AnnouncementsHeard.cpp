#include "AnnouncementsHeard.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QCoreApplication>
#include <QTest>

namespace {

QList<Heard>& Recorded() {
  static QList<Heard> heard;
  return heard;
}

void Record(QAccessibleEvent* event) {
  if (std::optional<Heard> heard = AnnouncementIn(event)) Recorded().append(*heard);
}

}  // namespace

AnnouncementsHeard::AnnouncementsHeard() {
  Recorded().clear();
  QAccessible::installUpdateHandler(&Record);
  SetActive(true);
}

AnnouncementsHeard::~AnnouncementsHeard() {
  SetActive(false);
  QAccessible::installUpdateHandler(nullptr);
}

void AnnouncementsHeard::SetActive(bool active) {
  // What the platform's bridge does when a screen reader comes or goes.
  QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

QList<Heard> AnnouncementsHeard::Take() {
  // An announcement goes out once the event loop comes round.
  QCoreApplication::processEvents();
  return std::exchange(Recorded(), {});
}
