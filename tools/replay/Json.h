#pragma once
// JSON strings for the replay's responses. The calculator's texts are byte
// strings: valid UTF-8 passes through, a byte that is not part of it becomes
// U+FFFD, the replacement character, which no reader mistakes for a text.
#include <string>
#include <string_view>

namespace dentaku::replay {

// Appends `bytes` as a quoted JSON string: '"' and '\' escaped with a
// backslash; control characters (U+0000 to U+001F, U+007F) as \u00XX; every
// byte that is not part of a valid UTF-8 sequence as \ufffd, one for each
// byte; valid UTF-8 unchanged.
void AppendJsonString(std::string& out, std::string_view bytes);

std::string JsonString(std::string_view bytes);

}  // namespace dentaku::replay
