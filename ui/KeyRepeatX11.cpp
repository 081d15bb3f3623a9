// On X11 a held key repeats as release and press pairs with the same
// timestamp, which fast real presses from automation or an on-screen keyboard
// also have. XKB's detectable auto-repeat makes the server leave out the
// releases of a repeat instead.
#include <xcb/xcb.h>
// The C header names a member "explicit".
#define explicit explicit_member
#include <xcb/xkb.h>
#undef explicit

#include <QGuiApplication>
#include <cstdlib>

#include "ui/KeyRepeat.h"

namespace {

xcb_connection_t* Connection() {
  const auto* x11 =
      qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

}  // namespace

bool RequestDetectableAutoRepeat() {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return false;
  // A request of an extension the server lacks would close the connection.
  const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
  if (xkb == nullptr || !xkb->present) return false;
  // The flag belongs to this connection, the one Qt reads its keys from.
  constexpr uint32_t kDetectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  const xcb_xkb_per_client_flags_cookie_t cookie = xcb_xkb_per_client_flags(
      connection, XCB_XKB_ID_USE_CORE_KBD, kDetectable, kDetectable, 0, 0, 0);
  xcb_xkb_per_client_flags_reply_t* reply =
      xcb_xkb_per_client_flags_reply(connection, cookie, nullptr);
  const bool detectable = reply != nullptr && (reply->value & kDetectable) != 0;
  std::free(reply);
  return detectable;
}

std::optional<bool> KeyIsDown(quint32 scanCode) {
  xcb_connection_t* connection = Connection();
  // X key codes run from 8 to 255.
  if (connection == nullptr || scanCode < 8 || scanCode > 255) return std::nullopt;
  xcb_query_keymap_reply_t* reply =
      xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
  if (reply == nullptr) return std::nullopt;
  const bool down = (reply->keys[scanCode / 8] >> (scanCode % 8)) & 1;
  std::free(reply);
  return down;
}
