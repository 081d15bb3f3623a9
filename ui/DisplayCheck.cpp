#include "ui/DisplayCheck.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QLibraryInfo>
#include <QtGlobal>
#include <cstring>

namespace {

// Asks libxcb, which Qt's X11 support loads anyway, whether the X server named
// by DISPLAY answers. Loaded at run time so that building needs no X headers.
bool XServerAnswers() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (xcb == nullptr) return true;  // cannot tell; leave it to Qt
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
  auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
  auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
  bool answers = true;
  if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
    void* connection = connect(nullptr, nullptr);
    answers = hasError(connection) == 0;
    disconnect(connection);  // also frees a connection that failed
  }
  dlclose(xcb);
  return answers;
}

// Qt prefers Wayland in a Wayland session when its plugin is installed.
bool WaylandUsable() {
  const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (socket.isEmpty() || qEnvironmentVariable("XDG_SESSION_TYPE") != "wayland") return false;
  const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms/libqwayland-generic.so");
  if (!QFileInfo::exists(plugin)) return false;
  const QString path = socket.startsWith('/')
                           ? socket
                           : qEnvironmentVariable("XDG_RUNTIME_DIR") + '/' + socket;
  return QFileInfo::exists(path);
}

}  // namespace

bool CanOpenDisplay(int argc, char** argv) {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (platform == QLatin1String("xcb")) return XServerAnswers();
  // Any other platform the user chose (offscreen, vnc, ...) is Qt's to open.
  if (!platform.isEmpty()) return true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  }
  return WaylandUsable() || XServerAnswers();
}
