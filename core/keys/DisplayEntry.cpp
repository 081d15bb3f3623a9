#include "core/keys/DisplayEntry.h"

#include <cassert>

namespace dentaku {
inline namespace DENTAKU_VARIANT {

void DisplayEntry::assign(std::string_view text) {
  // One byte of room in front takes the "-" of a sign change after a recall
  // without moving the text; the copy notes the mark on its way.
  buffer_.assign(1, ' ');
  buffer_.append(text);
  start_ = 1;
  hasMark_ = text.find(texts_->Mark()) != std::string_view::npos;
}

void DisplayEntry::clear() {
  buffer_.clear();
  start_ = 0;
  hasMark_ = false;
}

void DisplayEntry::push_back(char c) {
  buffer_.push_back(c);
  if (c == texts_->Mark()) hasMark_ = true;
}

void DisplayEntry::push_front(char c) {
  if (start_ == 0) {
    // Leave as much room in front as the text is long, so that a run of
    // sign changes costs amortised constant time.
    const std::size_t room = size() + 8;
    buffer_.insert(0, room, ' ');
    start_ = room;
  }
  buffer_[--start_] = c;
  if (c == texts_->Mark()) hasMark_ = true;
}

void DisplayEntry::pop_front() {
  assert(!empty() && front() != texts_->Mark());
  ++start_;
  if (start_ == buffer_.size()) clear();
}

void DisplayEntry::markChanged() {
  hasMark_ = view().find(texts_->Mark()) != std::string_view::npos;
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
