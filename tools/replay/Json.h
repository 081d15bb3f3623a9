#pragma once
// JSON strings for the replay's responses. The calculator's texts are byte
// strings: valid UTF-8 passes through, every other byte is escaped.
#include <string>
#include <string_view>

namespace dentaku::replay {

// Appends `bytes` as a quoted JSON string: '"' and '\' escaped with a
// backslash; control characters and every byte that is not part of a valid
// UTF-8 sequence as \u00XX (the byte's value); valid UTF-8 unchanged.
void AppendJsonString(std::string& out, std::string_view bytes);

std::string JsonString(std::string_view bytes);

}  // namespace dentaku::replay
