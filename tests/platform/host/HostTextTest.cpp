#include "platform/host/HostText.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HostText, RoundTripsChineseAndCharactersBeyondTheBasicPlane) {
  const std::string text = "解锁成功 Unlocked 🎁 é";
  const std::u16string units = Utf8ToUtf16(text);
  EXPECT_EQ(units, u"解锁成功 Unlocked 🎁 é");
  EXPECT_EQ(Utf16ToUtf8(units), text);
}

TEST(HostText, BrokenInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"a\xff" "b", u"a\uFFFDb"},            // a byte that starts nothing
      {"\xe8\xa7", u"\uFFFD\uFFFD"},          // cut short at the end
      {"\xc0\xaf", u"\uFFFD\uFFFD"},          // overlong form of '/'
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
  // Lone surrogates from the Java side.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
}

TEST(HostText, ClipForLogCutsOnCharacterBoundariesAndSaysHowLong) {
  EXPECT_EQ(ClipForLog("short", 10), "short");
  // Each Chinese character is three bytes: four fit in 13, the fifth does not.
  EXPECT_EQ(ClipForLog("解锁成功解锁", 13), "解锁成功...(18 bytes)");
  const std::string clipped = ClipForLog(std::string(100000, 'x'));
  EXPECT_LT(clipped.size(), 240u);
  EXPECT_NE(clipped.find("(100000 bytes)"), std::string::npos);
}

}  // namespace
}  // namespace platform
