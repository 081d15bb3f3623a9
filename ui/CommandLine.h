#pragma once
// The program's own options, --help and --version, answered before any
// window system is needed. Every other argument is left to Qt.
#include <optional>

// The exit status when an option of ours was given and answered on standard
// output; nothing when the program should go on and open its window.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);
