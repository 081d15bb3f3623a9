#include "tools/replay/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace dentaku::replay {
namespace {

using std::string_literals::operator""s;

TEST(JsonString, EscapesWhatJsonAndUtf8Require) {
  struct Case {
    const char* name;
    // A std::string carries its length, so the NUL row, built with the s suffix, keeps the bytes
    // after the NUL.
    std::string bytes;
    std::string json;
  };
  const Case cases[] = {
      {"plain", "-12.5E-7", R"("-12.5E-7")"},
      {"empty", "", R"("")"},
      {"quote and backslash", R"(a"b\c)", R"("a\"b\\c")"},
      {"controls", "\n\t\r\x01\x1f\x7f", R"("\u000a\u0009\u000d\u0001\u001f\u007f")"},
      {"NUL", "a\0b"s, R"("a\u0000b")"},
      {"two-byte", "\xc3\xa9", "\"\xc3\xa9\""},
      {"three-byte", "エラー", "\"エラー\""},
      {"four-byte", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
      {"largest code point", "\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},
      {"lone continuation", "\x80", R"("\ufffd")"},
      {"byte ff, not the letter", "1\xff", R"("1\ufffd")"},
      {"the letter U+00FF itself", "1\xc3\xbf", "\"1\xc3\xbf\""},
      {"Shift-JIS", "\x82\xa0", R"("\ufffd\ufffd")"},
      {"overlong two-byte", "\xc0\xaf", R"("\ufffd\ufffd")"},
      {"overlong three-byte", "\xe0\x80\xaf", R"("\ufffd\ufffd\ufffd")"},
      {"overlong four-byte", "\xf0\x8f\xbf\xbf", R"("\ufffd\ufffd\ufffd\ufffd")"},
      {"surrogate", "\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
      {"lead f5", "\xf5\x80\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
      {"truncated at end", "\xe3\x81", R"("\ufffd\ufffd")"},
      {"truncated before ASCII",
       "\xe3\x81"
       "a",
       R"("\ufffd\ufffda")"},
      {"truncated before a valid sequence", "\xe3\x81\xe3\x81\x82",
       "\"\\ufffd\\ufffd\xe3\x81\x82\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.bytes), c.json) << c.name;
}

}  // namespace
}  // namespace dentaku::replay
