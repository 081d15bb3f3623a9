// Windows broadcasts WM_SETTINGCHANGE to every top-level window, with "intl"
// when the regional settings changed; Qt 6.4 acts on it only for the colour
// scheme and sends no QEvent::LocaleChange there.
#include <windows.h>

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <QWidget>
#include <cwchar>

#include "ui/RegionalSettings.h"

namespace {

class SettingChangeWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  SettingChangeWatch(QWidget* window, std::function<void()> changed)
      : QObject(window), window_(window), changed_(std::move(changed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~SettingChangeWatch() override {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "windows_generic_MSG") return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SETTINGCHANGE || msg->lParam == 0) return false;
    // Once per broadcast: the window's own copy of it.
    if (msg->hwnd != reinterpret_cast<HWND>(window_->winId())) return false;
    if (std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0) changed_();
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> changed_;
};

}  // namespace

void WatchRegionalSettings(QWidget* window, std::function<void()> changed) {
  new SettingChangeWatch(window, std::move(changed));
}
