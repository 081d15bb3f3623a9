#pragma once
// One line of the program's own for a start that can reach no window system.
//
// Qt tries each platform plugin while the application object is made.
// When none starts, Qt writes a fatal message and aborts.
// That message blames the installation, whatever the cause.
// The guard writes one line in its place and ends the program with status 1.
// The line says what is missing, and the remedy where there is one.
// The reason comes from what the platform plugins wrote before.
// Every other message passes on at once, as Qt writes it.
#include <QString>

namespace dentaku::ui {

class StartupGuard {
 public:
  // Before the application object is made, while no other thread logs.
  // One guard at a time.
  StartupGuard();
  // A guard that ends first gives Qt's messages back as well.
  ~StartupGuard();
  StartupGuard(const StartupGuard&) = delete;
  StartupGuard& operator=(const StartupGuard&) = delete;

  // Once the application object is made.
  // Qt's messages go back to the handler they had before.
  void WindowSystemReached();

 private:
  bool reached_ = false;
};

}  // namespace dentaku::ui
