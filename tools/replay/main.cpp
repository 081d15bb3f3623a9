// dentaku-replay: the calculator core driven from standard input, one request
// per line, one JSON response line per request.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "core/extended/FloatEnv.h"
#include "core/keys/Controls.h"
#include "tools/replay/ReplaySession.h"
#include "tools/replay/Stdio.h"

namespace {

constexpr std::string_view kUsage =
    "usage: dentaku-replay [--help | --controls | --tokens]\n"
    "Runs the dentaku calculator core without a window. Reads one request per line\n"
    "from standard input and writes one line of JSON per request to standard output.\n"
    "--controls writes the names of the calculator's controls instead, one per line,\n"
    "in the order of their numbers (the first line is control 0), and exits.\n"
    "--tokens writes, in the same order, how key sequences in the tests write each\n"
    "control (its caption where that names it alone: \"＋\", \"StoreA\"), in UTF-8.\n"
    "Requests:\n"
    "  CONTROL       click the control of that name (Button5, ButtonPlus, ButtonEq, ...;\n"
    "                dentaku-replay --controls lists them all)\n"
    "  mark C        set the decimal separator to C (\".\" where C cannot be one)\n"
    "  general X     GeneralText of the double X\n"
    "  pattern L     PatternText of the extended value L\n"
    "  value T       TextValue of T, the rest of the line (may be empty)\n"
    "  product X T   TextProduct(T, X), T the rest of the line after X\n"
    "  reset         start afresh: the whole state as at start-up, the mark \".\"\n"
    "X is a hexadecimal float as printf's %a writes it (0x1.8p+1, -0x0p+0), inf, -inf,\n"
    "nan or -nan. L is an 80-bit extended pattern in 20 hex digits\n"
    "(3fff8000000000000000 is 1). Numbers in responses are written the same way.\n"
    "Every message box is answered OK at once and listed in \"boxes\"; the captions\n"
    "are those of the calculator program file \"dentaku\".\n"
    "Responses:\n"
    "  a click       key, display, accum, operand, eqResult, repeatOperand,\n"
    "                pendingOp, newEntry, divZeroOverlay, brokenEntryOverlay,\n"
    "                memory (A to F) and boxes (kind, caption, text), in that order\n"
    "  mark          {\"mark\":M}, the mark now in force\n"
    "  reset         {\"reset\":true}\n"
    "  general, pattern, product   {\"text\":T}\n"
    "  value         {\"value\":X}\n"
    "  a conversion's error        {\"error\":CLASS,\"message\":M}\n"
    "  anything else {\"error\":\"unknown request\",\"line\":L}\n"
    "A line ends at LF or at CR LF, on every platform; any other CR is part of the\n"
    "request. Texts in responses are JSON strings: a byte that is not part of valid\n"
    "UTF-8 is written as \\ufffd (U+FFFD), one for each such byte, and control\n"
    "characters as \\u00XX.\n"
    "Exit status: 0 at the end of the input, 1 when standard output cannot be\n"
    "written, 2 for any other arguments (the usage then goes to standard error).\n"
    "tools/replay/README.md in dentaku's source tree describes the protocol.\n";

// A column of the core's table of controls, one line a control, for scripts
// that click them or write key sequences: they keep no list of their own.
std::string ControlList(std::string_view (*column)(dentaku::Control)) {
  std::string list;
  for (int i = 0; i < dentaku::kControlCount; ++i) {
    list += column(static_cast<dentaku::Control>(i));
    list += '\n';
  }
  return list;
}

// Writes all of `text` to standard output at once, since a script may wait
// for it before it writes its next request. When the text cannot be written
// (a closed output, a full disk) the caller must not report success: says so
// on standard error and returns false.
bool WriteOut(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    return true;
  }
  const int error = errno;
  std::fprintf(stderr, "dentaku-replay: cannot write to standard output: %s\n",
               std::strerror(error));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  dentaku::InitFloatEnv();
  dentaku::replay::UseBinaryStdio();
  if (argc == 2 && std::string_view(argv[1]) == "--help") return WriteOut(kUsage) ? 0 : 1;
  if (argc == 2 && std::string_view(argv[1]) == "--controls") {
    return WriteOut(ControlList(&dentaku::ControlName)) ? 0 : 1;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--tokens") {
    return WriteOut(ControlList(&dentaku::ControlToken)) ? 0 : 1;
  }
  if (argc > 1) {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
    return 2;
  }

  dentaku::replay::ReplaySession session;
  std::string line;
  while (std::getline(std::cin, line)) {
    // A file saved with Windows line ends says CR LF where others say LF. A
    // CR anywhere else, a last line's final one among them, is part of the
    // request and refused with it.
    if (!std::cin.eof() && !line.empty() && line.back() == '\r') line.pop_back();
    if (!WriteOut(session.Respond(line) + '\n')) return 1;
  }
  return 0;
}
