#include "tests/replay/ReplayChild.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>

namespace dentaku::replay {

namespace {

constexpr DWORD kReadTimeoutMs = 10000;

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// The tool, found from this test program: the build gives its path relative
// to the test program's folder, as the build tree's place on the host means
// nothing to Windows.
std::wstring ToolPath() {
  std::wstring self(MAX_PATH, L'\0');
  DWORD length;
  while ((length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()))) ==
         self.size()) {
    self.resize(self.size() * 2);
  }
  self.resize(length);
  std::wstring path = self.substr(0, self.find_last_of(L"\\/") + 1) + Widen(DENTAKU_REPLAY_PATH);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

// One argument as the child's C runtime splits the command line back into
// arguments: quoted when it has blanks or quotes, backslashes doubled before
// a quote.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L'"';
}

// A pipe from the child to us. Our end is a named pipe opened for overlapped
// reads, which can be given a time limit; an anonymous pipe cannot.
bool OutputPipe(HANDLE& ours, HANDLE& childs) {
  static std::atomic<unsigned> serial{0};
  const std::wstring name = L"\\\\.\\pipe\\dentaku-replay-test-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(serial++);
  ours = CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 0, 65536, 0, nullptr);
  if (ours == INVALID_HANDLE_VALUE) {
    ours = nullptr;
    return false;
  }
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  childs = CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherited, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  if (childs == INVALID_HANDLE_VALUE) {
    childs = nullptr;
    return false;
  }
  return true;
}

void Close(HANDLE& handle) {
  if (handle != nullptr) CloseHandle(handle);
  handle = nullptr;
}

}  // namespace

struct ReplayChild::Process {
  HANDLE process = nullptr;
  HANDLE in = nullptr, out = nullptr, err = nullptr;
  HANDLE readDone = nullptr;  // signalled when an overlapped read completes
  int exitStatus = -1;
};

ReplayChild::ReplayChild(const std::vector<std::string>& arguments)
    : process_(std::make_unique<Process>()) {
  Process& p = *process_;
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE childIn = nullptr, childOut = nullptr, childErr = nullptr;
  p.readDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Only the child's ends are inherited. The tests start one child at a
  // time, so no other child can inherit them meanwhile.
  if (p.readDone != nullptr && CreatePipe(&childIn, &p.in, &inherited, 0) &&
      SetHandleInformation(p.in, HANDLE_FLAG_INHERIT, 0) && OutputPipe(p.out, childOut) &&
      OutputPipe(p.err, childErr)) {
    const std::wstring tool = ToolPath();
    std::wstring commandLine = Quoted(tool);
    for (const std::string& argument : arguments) commandLine += L" " + Quoted(Widen(argument));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = childErr;
    PROCESS_INFORMATION started = {};
    if (CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                       nullptr, nullptr, &startup, &started)) {
      CloseHandle(started.hThread);
      p.process = started.hProcess;
    }
  }
  // Our copies of the child's ends closed, its output ends when it exits.
  for (HANDLE* handle : {&childIn, &childOut, &childErr}) Close(*handle);
}

ReplayChild::~ReplayChild() {
  CloseInput();
  // Closed before the wait, so that a child still writing fails and ends.
  for (HANDLE* handle : {&process_->out, &process_->err, &process_->readDone}) Close(*handle);
  ExitStatus();
}

bool ReplayChild::Started() const { return process_->process != nullptr; }

bool ReplayChild::Write(const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    DWORD n = 0;
    if (process_->in == nullptr ||
        !WriteFile(process_->in, text.data() + written, static_cast<DWORD>(text.size() - written),
                   &n, nullptr)) {
      return false;
    }
    written += n;
  }
  return true;
}

void ReplayChild::CloseInput() { Close(process_->in); }

int ReplayChild::ExitStatus() {
  Process& p = *process_;
  if (p.process != nullptr && WaitForSingleObject(p.process, INFINITE) == WAIT_OBJECT_0) {
    DWORD code = 0;
    // A crash ends the child with its exception code (0xC0000005 and the
    // like), not an exit status.
    p.exitStatus =
        GetExitCodeProcess(p.process, &code) && code <= 0xFFFF ? static_cast<int>(code) : -1;
    Close(p.process);
  }
  return p.exitStatus;
}

bool ReplayChild::ReadSome(Stream stream, std::string& buffer) {
  const HANDLE pipe = stream == Stream::Output ? process_->out : process_->err;
  if (pipe == nullptr) return false;
  char chunk[4096];
  OVERLAPPED overlapped = {};
  overlapped.hEvent = process_->readDone;
  // A closed pipe (the child exited) fails at once with ERROR_BROKEN_PIPE.
  if (!ReadFile(pipe, chunk, sizeof chunk, nullptr, &overlapped) &&
      GetLastError() != ERROR_IO_PENDING) {
    return false;
  }
  if (WaitForSingleObject(overlapped.hEvent, kReadTimeoutMs) != WAIT_OBJECT_0) {
    CancelIoEx(pipe, &overlapped);
  }
  // Waits for a cancelled read to settle, so that nothing lands in `chunk`
  // later; what arrived before the cancel still counts.
  DWORD n = 0;
  if (!GetOverlappedResult(pipe, &overlapped, &n, TRUE) || n == 0) return false;
  buffer.append(chunk, n);
  return true;
}

}  // namespace dentaku::replay
