#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "ui/Platform.h"

namespace {

// A handle that names nothing open (a value copied from a parent) counts as
// none.
bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  SetLastError(NO_ERROR);
  return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

HHOOK boxHook = nullptr;

// A dialog box made on the starting thread while the application object is
// made can only be Qt's box for a failed start. It is not made, and Qt goes
// on to its fatal message, which ends in ReportStartFailure.
LRESULT CALLBACK RefuseDialogBoxes(int code, WPARAM window, LPARAM details) {
  if (code == HCBT_CREATEWND) {
    wchar_t type[16] = {};
    GetClassNameW(reinterpret_cast<HWND>(window), type, 16);
    if (std::wcscmp(type, L"#32770") == 0) return 1;
  }
  return CallNextHookEx(boxHook, code, window, details);
}

}  // namespace

// Without a console Qt shows its own box before giving up, titled with the
// program's name but saying only that no platform plugin could start and
// that reinstalling may help; the user would then get two boxes.
void SuppressQtStartBox(bool suppress) {
  if (suppress && boxHook == nullptr) {
    boxHook = SetWindowsHookExW(WH_CBT, RefuseDialogBoxes, nullptr, GetCurrentThreadId());
  } else if (!suppress && boxHook != nullptr) {
    UnhookWindowsHookEx(boxHook);
    boxHook = nullptr;
  }
}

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
  SuppressQtStartBox(false);
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  const QString text = line.trimmed();
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"dentaku",
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

QString JapaneseFontRemedy() {
  return QStringLiteral("add the optional feature \"Japanese Supplemental Fonts\" in Settings");
}
