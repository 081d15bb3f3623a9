#pragma once
// Runs of the calculator driven by text requests instead of clicks: each
// request line gives exactly one JSON response line. Every message box is
// answered OK at once and reported in the response of the click that showed it.
// A session starts with one run; "reset" starts another in its place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/keys/Calculator.h"
#include "core/keys/WindowOps.h"

namespace dentaku::replay {

// The replay stands in for the calculator program, so its dialogs carry the
// captions of a program file of this name.
inline constexpr std::string_view kReplayProgramPath = "dentaku";

class ReplaySession {
 public:
  ReplaySession();

  // The response to one request line (without its line end), itself without
  // a line end.
  std::string Respond(std::string_view line);

 private:
  struct Window : WindowOps {
    std::vector<MessageBox> boxes;  // shown by the current click, in order
    void ShowBox(const MessageBox& box) override { boxes.push_back(box); }
    // No request reaches the menu command that closes the window; the run
    // ends with its input.
    void CloseMainWindow() override {}
  };

  // A run starts as the program does; a "mark" request lasts until the next.
  void StartRun();
  std::string ClickResponse(Control control);
  std::string ConversionResponse(std::string_view verb, std::string_view argument);

  Window window_;
  std::optional<Calculator> calculator_;  // after window_, which it refers to
};

}  // namespace dentaku::replay
