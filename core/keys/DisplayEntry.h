#pragma once
// The display field's text, which is both the entry being typed and what the
// display shows (the number texts of the conversions are written into it).
// Entry keys append a digit, add or remove a leading "-" and look for the
// decimal mark; on a display of any length each of these costs amortised
// constant time, because the text keeps spare room at both ends and
// remembers whether it holds the mark.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/extended/Variant.h"
#include "core/numbertext/NumberTexts.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

class DisplayEntry {
 public:
  // The text looks for the mark of `texts`, which must outlive it.
  DisplayEntry(const NumberTexts& texts, std::string_view text) : texts_(&texts) { assign(text); }

  std::string_view view() const { return {buffer_.data() + start_, buffer_.size() - start_}; }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return buffer_.size() - start_; }
  bool empty() const { return size() == 0; }
  char front() const { return buffer_[start_]; }

  void assign(std::string_view text);
  void clear();
  void push_back(char c);
  void push_front(char c);
  // Removes the first character, which must not be the mark: the keys only
  // ever remove a leading "-".
  void pop_front();

  // Looks through the text once for the mark, after the owner of the
  // converter has put another mark in force.
  void markChanged();
  bool containsMark() const { return hasMark_; }

  friend bool operator==(const DisplayEntry& a, std::string_view b) { return a.view() == b; }

 private:
  std::string buffer_;
  std::size_t start_ = 0;  // the text is buffer_[start_ ..]
  const NumberTexts* texts_;
  bool hasMark_ = false;
};

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
