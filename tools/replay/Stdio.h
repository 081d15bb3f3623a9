#pragma once
// The replay protocol's bytes pass the standard streams unchanged: a line ends
// at LF, a CR is part of the request, and answers end in LF alone.

namespace dentaku::replay {

// Makes standard input, output and error carry bytes as they are where the C
// library would otherwise translate line ends (StdioWindows.cpp); POSIX
// streams always do (StdioPosix.cpp).
void UseBinaryStdio();

}  // namespace dentaku::replay
