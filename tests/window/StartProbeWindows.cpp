// Starts a Windows program the ways a user does and reports what reaches
// the user, for the ctests of dentaku.exe's command line and failed start:
//
//   start_probe console TEXT PROGRAM [ARGS...]
//       from a console of its own, with no standard handles (as from a
//       Command Prompt): the program must end with status 0 and TEXT must be
//       a line of the console;
//   start_probe pipe TEXT PROGRAM [ARGS...]
//       with standard output and error a pipe (as `program > file`): status 0
//       and TEXT a line of what came through the pipe;
//   start_probe detached PROGRAM [ARGS...]
//       with neither console nor handles (as from Explorer): status 0, and no
//       window or box opens;
//   start_probe box TEXT PROGRAM [ARGS...]
//       with neither: a message box titled "dentaku" that says TEXT must
//       open; the probe presses its OK, and the program must then end with
//       status 1.
//   start_probe placed PROGRAM [ARGS...]
//       as from Explorer: the program's main window must show wholly inside
//       the work area of a monitor; the probe closes it, and the program
//       must then end with status 0.
//
// Exit status 0 when all that holds, 1 when not, with what was seen on
// standard output. A program that neither ends nor opens its box within a
// minute is ended and fails.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr DWORD kPatienceMs = 60000;

HANDLE report = INVALID_HANDLE_VALUE;

void Say(const std::wstring& text) {
  const std::wstring line = text + L"\n";
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size,
                      nullptr, nullptr);
  DWORD written = 0;
  WriteFile(report, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

int Fail(const std::wstring& why) {
  Say(L"start_probe: " + why);
  return 1;
}

// The command line of PROGRAM ARGS..., each quoted where it holds a space.
std::wstring CommandLine(int argc, wchar_t** argv) {
  std::wstring line;
  for (int i = 0; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (!line.empty()) line += L' ';
    line += arg.find(L' ') == std::wstring::npos ? arg : L"\"" + arg + L"\"";
  }
  return line;
}

// The probe's standard handles are those Wine made from the descriptors it
// was started with, and a program the probe starts would be given them; a
// Command Prompt or Explorer gives none of the sort. These make the probe's
// handles what the user's starting point has (the probe reports through the
// handle it saved at its start).
void HoldNoStandardHandles() {
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    SetStdHandle(which, nullptr);
  }
}

bool HoldConsoleHandles() {
  auto open = [](const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  };
  const HANDLE input = open(L"CONIN$");
  const HANDLE output = open(L"CONOUT$");
  if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE) return false;
  return SetStdHandle(STD_INPUT_HANDLE, input) && SetStdHandle(STD_OUTPUT_HANDLE, output) &&
         SetStdHandle(STD_ERROR_HANDLE, output);
}

struct Child {
  PROCESS_INFORMATION info{};
  bool started = false;
  ~Child() {
    if (!started) return;
    if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 99);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
};

// Starts the program with `output` as its standard output and error, or
// with what Windows gives a program started from a console (or from none).
bool Start(Child& child, std::wstring command, HANDLE output) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  child.started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, output != nullptr ? TRUE : FALSE, 0,
                     nullptr, nullptr, &startup, &child.info) != 0;
  return child.started;
}

// The status the program ended with, or nothing when it is still running.
std::optional<DWORD> WaitForEnd(const Child& child, DWORD milliseconds) {
  if (WaitForSingleObject(child.info.hProcess, milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  DWORD status = 0;
  GetExitCodeProcess(child.info.hProcess, &status);
  return status;
}

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find(L'\n', begin);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(begin, end - begin);
    while (!line.empty() && (line.back() == L'\r' || line.back() == L' ')) line.pop_back();
    lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

int ExpectLine(const std::wstring& seen, const std::wstring& expected,
               std::optional<DWORD> status) {
  Say(L"seen:\n" + seen);
  if (!status) return Fail(L"the program did not end");
  if (*status != 0) return Fail(L"the program ended with status " + std::to_wstring(*status));
  for (const std::wstring& line : Lines(seen)) {
    if (line == expected) return 0;
  }
  return Fail(L"no line \"" + expected + L"\"");
}

// The text in the console's buffer, a line per row.
std::wstring ConsoleText() {
  HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info)) return {};
  std::wstring text;
  std::vector<wchar_t> row(static_cast<size_t>(info.dwSize.X));
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, row.data(), static_cast<DWORD>(row.size()), COORD{0, y},
                                &read);
    text.append(row.data(), read);
    text += L'\n';
  }
  CloseHandle(screen);
  return text;
}

int FromConsole(const std::wstring& expected, const std::wstring& command) {
  FreeConsole();
  if (!AllocConsole() || !HoldConsoleHandles()) return Fail(L"cannot open a console");
  Child child;
  if (!Start(child, command, nullptr)) return Fail(L"cannot start " + command);
  const std::optional<DWORD> status = WaitForEnd(child, kPatienceMs);
  return ExpectLine(ConsoleText(), expected, status);
}

int ThroughPipe(const std::wstring& expected, const std::wstring& command) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return Fail(L"cannot make a pipe");
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  Child child;
  const bool started = Start(child, command, write);
  CloseHandle(write);
  if (!started) return Fail(L"cannot start " + command);
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(read);
  const std::optional<DWORD> status = WaitForEnd(child, kPatienceMs);
  std::wstring seen(bytes.size(), L'\0');
  seen.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(),
                                                      static_cast<int>(bytes.size()), seen.data(),
                                                      static_cast<int>(seen.size()))));
  return ExpectLine(seen, expected, status);
}

struct Search {
  DWORD process;
  HWND found = nullptr;
  bool boxOnly;
};

// A visible top-level window of the process: any, or only a dialog box.
HWND WindowOf(DWORD process, bool boxOnly) {
  Search search{process, nullptr, boxOnly};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s.process || !IsWindowVisible(window)) return TRUE;
        wchar_t type[64] = {};
        GetClassNameW(window, type, 64);
        if (s.boxOnly && std::wcscmp(type, L"#32770") != 0) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int Detached(const std::wstring& command) {
  FreeConsole();
  HoldNoStandardHandles();
  Child child;
  if (!Start(child, command, nullptr)) return Fail(L"cannot start " + command);
  for (DWORD waited = 0; waited < kPatienceMs; waited += 20) {
    if (const std::optional<DWORD> status = WaitForEnd(child, 20)) {
      return *status == 0 ? 0 : Fail(L"the program ended with status " + std::to_wstring(*status));
    }
    if (WindowOf(child.info.dwProcessId, false) != nullptr) return Fail(L"a window opened");
  }
  return Fail(L"the program did not end");
}

std::wstring TextOf(HWND window) {
  wchar_t text[2048] = {};
  GetWindowTextW(window, text, 2048);
  return text;
}

struct Awaited {
  HWND window = nullptr;
  std::wstring failure;
};

// Starts the program as from Explorer and waits for its first visible
// window, or only a box; no window, and why, when none comes.
Awaited StartAndAwait(Child& child, const std::wstring& command, bool boxOnly) {
  FreeConsole();
  HoldNoStandardHandles();
  if (!Start(child, command, nullptr)) return {nullptr, L"cannot start " + command};
  const std::wstring what = boxOnly ? L"box" : L"window";
  for (DWORD waited = 0;; waited += 50) {
    if (const std::optional<DWORD> status = WaitForEnd(child, 50)) {
      return {nullptr,
              L"the program ended with status " + std::to_wstring(*status) + L" and no " + what};
    }
    if (waited >= kPatienceMs) return {nullptr, L"no " + what + L" showed"};
    if (HWND found = WindowOf(child.info.dwProcessId, boxOnly)) return {found, {}};
  }
}

int Box(const std::wstring& expected, const std::wstring& command) {
  Child child;
  const Awaited awaited = StartAndAwait(child, command, true);
  if (awaited.window == nullptr) return Fail(awaited.failure);
  HWND box = awaited.window;
  // The text of a message box is its static control -1.
  const std::wstring title = TextOf(box);
  HWND label = GetDlgItem(box, 0xFFFF);
  const std::wstring text = label != nullptr ? TextOf(label) : std::wstring();
  Say(L"box \"" + title + L"\": " + text);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  const std::optional<DWORD> status = WaitForEnd(child, kPatienceMs);
  if (title != L"dentaku") return Fail(L"the box is not titled dentaku");
  if (text.find(expected) == std::wstring::npos)
    return Fail(L"the box does not say \"" + expected + L"\"");
  if (!status) return Fail(L"the program did not end after OK");
  if (*status != 1) return Fail(L"the program ended with status " + std::to_wstring(*status));
  return 0;
}

std::wstring Describe(const RECT& rect) {
  return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L" to " +
         std::to_wstring(rect.right) + L"," + std::to_wstring(rect.bottom);
}

int Placed(const std::wstring& command) {
  Child child;
  const Awaited awaited = StartAndAwait(child, command, false);
  if (awaited.window == nullptr) return Fail(awaited.failure);
  HWND window = awaited.window;
  RECT rect{};
  GetWindowRect(window, &rect);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const HMONITOR on = MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
  const bool inside = on != nullptr && GetMonitorInfoW(on, &monitor) &&
                      rect.left >= monitor.rcWork.left && rect.top >= monitor.rcWork.top &&
                      rect.right <= monitor.rcWork.right && rect.bottom <= monitor.rcWork.bottom;
  Say(L"window \"" + TextOf(window) + L"\" at " + Describe(rect) +
      (on != nullptr ? L", work area " + Describe(monitor.rcWork) : L", on no monitor"));
  PostMessageW(window, WM_CLOSE, 0, 0);
  const std::optional<DWORD> status = WaitForEnd(child, kPatienceMs);
  if (!inside) return Fail(L"the window is not wholly inside a monitor's work area");
  if (!status) return Fail(L"the program did not end after its window was closed");
  if (*status != 0) return Fail(L"the program ended with status " + std::to_wstring(*status));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  report = GetStdHandle(STD_OUTPUT_HANDLE);
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"detached" && argc > 2) return Detached(CommandLine(argc - 2, argv + 2));
  if (mode == L"placed" && argc > 2) return Placed(CommandLine(argc - 2, argv + 2));
  if (argc < 4) return Fail(L"usage: start_probe console|pipe|box TEXT PROGRAM [ARGS...]");
  const std::wstring expected = argv[2];
  const std::wstring command = CommandLine(argc - 3, argv + 3);
  if (mode == L"console") return FromConsole(expected, command);
  if (mode == L"pipe") return ThroughPipe(expected, command);
  if (mode == L"box") return Box(expected, command);
  return Fail(L"unknown mode " + mode);
}
