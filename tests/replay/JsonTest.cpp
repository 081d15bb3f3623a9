#include "tools/replay/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace dentaku::replay {
namespace {

using std::string_literals::operator""s;

TEST(JsonString, EscapesWhatJsonAndUtf8Require) {
  struct Case {
    const char* name;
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
      {"lone continuation", "\x80", R"("\u0080")"},
      {"byte ff", "1\xff", R"("1\u00ff")"},
      {"Shift-JIS", "\x82\xa0", R"("\u0082\u00a0")"},
      {"overlong two-byte", "\xc0\xaf", R"("\u00c0\u00af")"},
      {"overlong three-byte", "\xe0\x80\xaf", R"("\u00e0\u0080\u00af")"},
      {"overlong four-byte", "\xf0\x8f\xbf\xbf", R"("\u00f0\u008f\u00bf\u00bf")"},
      {"surrogate", "\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"},
      {"lead f5", "\xf5\x80\x80\x80", R"("\u00f5\u0080\u0080\u0080")"},
      {"truncated at end", "\xe3\x81", R"("\u00e3\u0081")"},
      {"truncated before ASCII", "\xe3\x81" "a", R"("\u00e3\u0081a")"},
      {"truncated before a valid sequence", "\xe3\x81\xe3\x81\x82", "\"\\u00e3\\u0081\xe3\x81\x82\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.bytes), c.json) << c.name;
}

}  // namespace
}  // namespace dentaku::replay
