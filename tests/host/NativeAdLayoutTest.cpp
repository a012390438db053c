// Where the icon ad sits for each edge the host may name, kept on the screen;
// which layout each creative type gets.
#include "host/NativeAdLayout.h"

#include <gtest/gtest.h>

namespace {

using game::NativeAdLayout;
using platform::Vector2;

// The position is the offset plus half the ad's size, measured inwards from the anchor: right/top
// with 10 and 20 for a 100 by 50 ad gives -(10 + 50) = -60 and -(20 + 25) = -45. In the centre the
// offset is taken as it is. An offset of 5000 is held at 1024 - 50 = 974 and 576 - 25 = 551, where
// the ad touches the far edge.
TEST(NativeAdLayout, EdgePlacementPerEdgeAndClampedToTheScreen) {
  struct Case {
    const char* horizontal;
    const char* vertical;
    int nx, ny;
    Vector2 anchor, position;
  };
  const Vector2 size{100, 50}, screen{1024, 576};
  for (const Case& c : {
           Case{"right", "top", 10, 20, {1, 1}, {-60, -45}},
           Case{"left", "bottom", 10, 20, {0, 0}, {60, 45}},
           Case{"centre", "", 10, -20, {0.5f, 0.5f}, {10, -20}},
           Case{"right", "top", 5000, 5000, {1, 1}, {-(1024 - 50), -(576 - 25)}},  // far off: kept on
           Case{"left", "bottom", 5000, 5000, {0, 0}, {1024 - 50, 576 - 25}},
           Case{"Right", "TOP", 0, 0, {0.5f, 0.5f}, {0, 0}},  // names are exact
       }) {
    SCOPED_TRACE(std::string(c.horizontal) + "/" + c.vertical);
    game::OrbIconAd icon;
    icon.horizontal = c.horizontal;
    icon.vertical = c.vertical;
    icon.horizontal_num = c.nx;
    icon.vertical_num = c.ny;
    game::EdgePlacement p = game::PlaceAtEdge(icon, size, screen);
    EXPECT_EQ(p.anchor, c.anchor);
    EXPECT_EQ(p.position, c.position);
  }
}

// A hundred more gives the same layout, as with 2 and 102, but 208 does not count as 8: what
// matches no listed type falls to TextOnly.
TEST(NativeAdLayout, CreativeTypes) {
  for (int t : {2, 3, 4, 102, 103, 104}) EXPECT_EQ(game::LayoutOf(t), NativeAdLayout::BigPicture) << t;
  for (int t : {6, 9, 106, 109}) EXPECT_EQ(game::LayoutOf(t), NativeAdLayout::VideoSlot) << t;
  for (int t : {7, 107}) EXPECT_EQ(game::LayoutOf(t), NativeAdLayout::SmallPicture) << t;
  for (int t : {8, 108}) EXPECT_EQ(game::LayoutOf(t), NativeAdLayout::ThreePictures) << t;
  for (int t : {5, 105, 0, 1, 10, -2, 208}) EXPECT_EQ(game::LayoutOf(t), NativeAdLayout::TextOnly) << t;
}

TEST(NativeAdLayout, TheCloseAreaShowsOnlyInTestMode) {
  EXPECT_EQ(game::CloseAreaColor(true), platform::Color(0, 1, 1, 1)) << "0-255 steps saturate on the 0-1 scale";
  // Zero alpha makes the area invisible, so its other colour parts do not matter.
  EXPECT_EQ(game::CloseAreaColor(false).a, 0.0f);
}

}  // namespace
