#pragma once
// What the key operations need from the window beyond the texts and flags of
// the state: modal message boxes and closing the main window. The Qt window,
// the replay tool and the tests each implement it.
#include <string>

#include "core/extended/Variant.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

enum class BoxKind {
  Error,    // the error dialog: error icon, OK, application-modal
  Math,     // the maths library's report: error icon, OK, no owner window
  Refusal,  // the refusal of "e^x": no icon, OK, owned by the main window
};

struct MessageBox {
  BoxKind kind;
  std::string caption;
  std::string text;

  friend bool operator==(const MessageBox&, const MessageBox&) = default;
};

class WindowOps {
 public:
  virtual ~WindowOps() = default;
  // Shows the box and returns once the user has dismissed it. The window must
  // show the state as it is now before the box opens.
  virtual void ShowBox(const MessageBox& box) = 0;
  virtual void CloseMainWindow() = 0;
};

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
