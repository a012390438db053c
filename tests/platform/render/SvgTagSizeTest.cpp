// The pixel size of an SVG from its own tag, and the files it leaves to the
// rasteriser to measure.
#include <gtest/gtest.h>

#include "platform/render/SpriteLibrary.h"

using platform::SpriteLibrary;

namespace {

TEST(SvgTagSizeTest, PlainPixelSizesAreReadAndEverythingElseIsLeftToTheRasteriser) {
  struct Case {
    const char* text;
    bool read;
    int w, h;
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="112" height="64" viewBox="0 0 56 32">)", true, 112, 64},
      {R"(<?xml version="1.0"?><!-- a comment --><svg height='20px' width = "30.0">)", true, 30, 20},
      {"<svg\n  width=\"8\"\n  height=\"9\"\n>", true, 8, 9},
      {R"(<svg viewBox="0 0 10 10">)", false, 0, 0},                  // size only in the view box
      {R"(<svg width="100%" height="100%" viewBox="0 0 1 1">)", false, 0, 0},
      {R"(<svg width="10mm" height="10mm">)", false, 0, 0},           // other units
      {R"(<svg width="10.5" height="10">)", false, 0, 0},             // a fraction of a pixel
      {R"(<svg stroke-width="3" height="10">)", false, 0, 0},  // an attribute ending in "width"
      {R"(<svg data-width="4" data-height="4">)", false, 0, 0},
      {R"(<svgx width="4" height="4">)", false, 0, 0},
      {R"(<svg width="4" height="4")", false, 0, 0},                   // the tag never closes
      {"not a picture", false, 0, 0},
      {R"(<svg width="99999999999" height="4">)", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int w = 0, h = 0;
    EXPECT_EQ(SpriteLibrary::SvgTagSize(c.text, w, h), c.read);
    if (c.read) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

}  // namespace
