/*
 * Splits the child's output into lines and drains its streams, on top of the platform's ReadSome.
 */
#include "tests/replay/ReplayChild.h"

#include <utility>

namespace dentaku::replay {

bool ReplayChild::ReadLine(std::string& line) {
  while (true) {
    if (const auto end = outBuffer_.find('\n'); end != std::string::npos) {
      line = outBuffer_.substr(0, end);
      outBuffer_.erase(0, end + 1);
      return true;
    }
    // An unfinished last line is not returned here but stays in outBuffer_ for ReadAllOutput.
    if (!ReadSome(Stream::Output, outBuffer_)) return false;
  }
}

std::string ReplayChild::ReadAllOutput() { return ReadAll(Stream::Output, outBuffer_); }

std::string ReplayChild::ReadAllErrors() {
  std::string buffer;
  return ReadAll(Stream::Errors, buffer);
}

std::string ReplayChild::ReadAll(Stream stream, std::string& buffer) {
  while (ReadSome(stream, buffer)) {
  }
  // Without the move, returning a reference parameter would copy.
  return std::move(buffer);
}

}  // namespace dentaku::replay
