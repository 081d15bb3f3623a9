#pragma once
// A number text in a fixed-size buffer of its own: the writers fill it and
// the conversions return it. Every text they write has a known longest form,
// so no text needs the heap, as a std::string does from 16 characters on.
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "core/extended/Variant.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

// The longest number text: "-", 18 digits before the mark and none after, or
// "-0.", 11 zeros and one digit in the pattern form, or "-d.ddddddddddddddE-4951"
// in the general form; 32 leaves room.
inline constexpr std::size_t kNumberTextCapacity = 32;

class NumberText {
 public:
  void Put(char c) {
    assert(size_ < chars_.size());
    chars_[size_++] = c;
  }
  void Put(std::string_view text) {
    assert(text.size() <= chars_.size() - size_);
    std::memcpy(chars_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void Fill(char c, int count) {
    for (int i = 0; i < count; ++i) Put(c);
  }

  std::string_view view() const { return {chars_.data(), size_}; }
  std::string str() const { return std::string(view()); }
  // Callers keep the text where they like: the display copies it into its
  // own buffer.
  operator std::string_view() const { return view(); }

  friend bool operator==(const NumberText& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const NumberText& text) {
    return out << text.view();
  }

 private:
  std::array<char, kNumberTextCapacity> chars_;  // left uninitialised: only size_ bytes count
  std::size_t size_ = 0;
};

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
