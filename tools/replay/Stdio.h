#pragma once
// The replay protocol's bytes pass the standard streams unchanged: the tool
// itself takes LF or CR LF for a line end, the same on every platform, keeps
// any other CR in the request, and ends answers in LF alone.

namespace dentaku::replay {

// Makes standard input, output and error carry bytes as they are where the C
// library would otherwise translate line ends (StdioWindows.cpp); POSIX
// streams always do (StdioPosix.cpp).
void UseBinaryStdio();

}  // namespace dentaku::replay
