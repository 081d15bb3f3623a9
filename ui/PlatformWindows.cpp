#include <windows.h>

#include <cstdio>

#include "ui/Platform.h"

namespace {

bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

// Windows has no SIGPIPE, and a closed standard handle is no descriptor that
// a file opened later could take.
void ProtectStandardStreams() {}

// A GUI program started from a console gets no standard handles of its own
// (unless they were redirected): it borrows the console of the program that
// started it. Started from Explorer there is none, and none is opened.
void UseStartingConsole() {
  const bool out = HasHandle(STD_OUTPUT_HANDLE);
  const bool err = HasHandle(STD_ERROR_HANDLE);
  if (out && err) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err) std::freopen("CONOUT$", "w", stderr);
}

// Nobody reads the standard error of a program started from Explorer: the
// line goes there and into a box.
void ReportStartFailure(const QString& line) {
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  const QString text = line.trimmed();
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"dentaku",
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

QString NoWindowRemedy() {
  return QStringLiteral("dentaku needs the desktop of a signed-in Windows user");
}

QString JapaneseFontRemedy() {
  return QStringLiteral("add the optional feature \"Japanese Supplemental Fonts\" in Settings");
}
