#include "ui/DisplayCheck.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QLibraryInfo>
#include <QtGlobal>
#include <cstring>

namespace {

// The library and connection of the check, kept until Qt has connected: when
// the check is the X server's only client, closing it first would make the
// server reset itself while Qt connects, which slows the start a lot.
void* xcbLibrary = nullptr;
void* probeConnection = nullptr;
using Disconnect = void (*)(void*);
Disconnect disconnectX = nullptr;

// Asks libxcb, which Qt's X11 support loads anyway, whether the X server named
// by DISPLAY answers. Loaded at run time so that building needs no X headers.
bool XServerAnswers() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  if (xcbLibrary == nullptr) xcbLibrary = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (xcbLibrary == nullptr) return true;  // cannot tell; leave it to Qt
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  auto connect = reinterpret_cast<Connect>(dlsym(xcbLibrary, "xcb_connect"));
  auto hasError = reinterpret_cast<HasError>(dlsym(xcbLibrary, "xcb_connection_has_error"));
  disconnectX = reinterpret_cast<Disconnect>(dlsym(xcbLibrary, "xcb_disconnect"));
  if (connect == nullptr || hasError == nullptr || disconnectX == nullptr) return true;
  ReleaseDisplayCheck();
  probeConnection = connect(nullptr, nullptr);
  return hasError(probeConnection) == 0;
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

void ReleaseDisplayCheck() {
  if (probeConnection != nullptr) {
    disconnectX(probeConnection);  // also frees a connection that failed
    probeConnection = nullptr;
  }
}
