#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Draw2D.h"
#include "platform/render/FontLibrary.h"

using namespace platform;

namespace {

// A stand-in font: Latin 10 px a character, Chinese 20 px.
float FixedWidth(void*, std::string_view piece) {
  float w = 0;
  for (size_t pos = 0; pos < piece.size();) w += NextCodePoint(piece, pos) >= 0x2E80 ? 20.0f : 10.0f;
  return w;
}

std::vector<std::string> Lines(std::string_view text, float maxWidth) {
  std::vector<TextLine> lines;
  BreakLines(text, maxWidth, MeasureFn{nullptr, &FixedWidth}, lines);
  std::vector<std::string> out;
  for (const TextLine& l : lines) {
    std::string piece(text.substr(l.begin, l.end - l.begin));
    EXPECT_FLOAT_EQ(l.width, FixedWidth(nullptr, piece)) << piece;
    out.push_back(std::move(piece));
  }
  return out;
}

using L = std::vector<std::string>;

TEST(TextLayoutTest, BreaksLatinAtSpacesAndChineseBetweenCharacters) {
  struct Case {
    const char* text;
    float maxWidth;
    L want;
  };
  for (const Case& c : {
           Case{"hello world", 0, {"hello world"}},
           Case{"hello world", 60, {"hello", "world"}},
           Case{"hello world", 110, {"hello world"}},
           Case{"aa  bb", 30, {"aa", "bb"}},  // the spaces at the break vanish
           Case{"你好世界", 40, {"你好", "世界"}},
           Case{"你好，世界", 40, {"你", "好，", "世界"}},  // a comma never starts a line
           Case{"（你好）", 40, {"（你", "好）"}},        // nor an opening bracket ends one
           Case{"Coins 金币", 60, {"Coins", "金币"}},
           Case{"得分:100", 60, {"得", "分:100"}},  // a colon never starts a line; the number stays with it
           Case{"abcdefghij", 35, {"abc", "def", "ghi", "j"}},  // a word longer than a line is cut
           Case{"你", 5, {"你"}},  // one glyph wider than the line still goes on it
           Case{"a\nb", 0, {"a", "b"}},
           Case{"a\r\nb", 0, {"a", "b"}},
           Case{"a\n", 0, {"a", ""}},
           Case{"\n\n", 0, {"", "", ""}},
           // Spaces around a line break belong to neither line, so centred lines stay centred.
           Case{"Unlock at \n Level 3", 0, {"Unlock at", "Level 3"}},
           Case{"a\n  \nb", 0, {"a", "", "b"}},
           Case{"", 50, {}},
       }) {
    EXPECT_EQ(Lines(c.text, c.maxWidth), c.want) << '"' << c.text << "\" at " << c.maxWidth;
  }
}

TEST(TextLayoutTest, BrokenUtf8NeitherStallsNorReadsPastTheEnd) {
  for (std::string bad : {std::string("\xff\xfe abc"), std::string("ab\xe4\xbd"), std::string("\xe4\xbd\xa0\x80")}) {
    std::vector<std::string> lines = Lines(bad, 15);
    EXPECT_FALSE(lines.empty());
    size_t pos = 0, steps = 0;
    while (pos < bad.size()) {
      NextCodePoint(bad, pos);
      ++steps;
    }
    EXPECT_EQ(pos, bad.size());
    EXPECT_LE(steps, bad.size());
  }
}

TEST(TextLayoutTest, MeasuresMixedChineseAndLatinOnTheRealFont) {
  TextStyle style{24, Color::White()};
  Vector2 one = Draw2D::MeasureText("金币 Coins", style);
  ASSERT_GT(one.x, 0) << "no font: is fonts-wqy-microhei installed?";
  EXPECT_GT(one.y, 20);
  EXPECT_LT(one.y, 40);
  // Longer text is wider; Chinese glyphs are about a full em.
  EXPECT_GT(Draw2D::MeasureText("金币金币 Coins", style).x, one.x + 40);

  Vector2 two = Draw2D::MeasureText("金币\nCoins", style);
  EXPECT_GT(two.y, one.y * 1.8f);
  EXPECT_LT(two.x, one.x);
  style.lineSpacing = 2;
  // Double spacing doubles the step from one line to the next.
  EXPECT_NEAR(Draw2D::MeasureText("金币\nCoins", style).y - one.y, 2 * (two.y - one.y), 1);
  style.lineSpacing = 1;

  // Wrapping at a width makes it taller and no wider than the limit.
  Vector2 wrapped = Draw2D::MeasureText("每日签到 Daily sign-in reward", style, 120);
  EXPECT_LE(wrapped.x, 120);
  EXPECT_GT(wrapped.y, one.y * 1.8f);
  style.wrap = false;
  EXPECT_GT(Draw2D::MeasureText("每日签到 Daily sign-in reward", style, 120).x, 120);

  EXPECT_EQ(Draw2D::MeasureText("", style), Vector2(0, 0));
  EXPECT_EQ(Draw2D::MeasureText("x", TextStyle{0, Color::White()}), Vector2(0, 0));
}

TEST(TextLayoutTest, OneFontFaceServesEverySizeAndALayoutKeepsItsOwn) {
  FontLibrary& fonts = FontLibrary::Get();
  fonts.Reset();
  TextLayout big, small;
  ASSERT_TRUE(big.Layout("金币 Coins", 40, 0));
  const float bigHeight = big.height(1), bigAdvance = big.lineAdvance(1);
  // Another size and an outline asked for in between: the big layout still
  // measures at its own size.
  ASSERT_TRUE(small.Layout("金币 Coins", 12, 0));
  ASSERT_NE(fonts.Font(20, 2), nullptr);
  EXPECT_LT(small.height(1), bigHeight / 2);
  EXPECT_EQ(big.height(1), bigHeight);
  EXPECT_EQ(big.lineAdvance(1), bigAdvance);
  // Sizes asked again measure as they did first.
  TextLayout again;
  ASSERT_TRUE(again.Layout("金币 Coins", 40, 0));
  EXPECT_EQ(again.width(), big.width());
  EXPECT_EQ(fonts.opens(), 1);
}

}  // namespace
