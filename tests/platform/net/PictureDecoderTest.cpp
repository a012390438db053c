// The decoders of downloaded pictures: every PNG layout and the JPEG colour
// kinds become the right RGBA pixels, and what a hostile server sends is
// refused at its first fault.
#include "platform/net/PictureDecoder.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "support/PictureServer.h"

using namespace platform;

namespace {

// Builds small PNG and JPEG files in memory with libpng and libjpeg, hands the bytes to
// DecodePicture and compares the RGBA pixels or the error text that comes back. Spec tables drive
// the two writers, and a spec carries both the samples to write and the pixels they must decode
// to. The refusal test damages good files at known byte offsets, and the limits test tightens
// DecodeLimits instead.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// ---- writing test pictures with the same libraries ---------------------------

struct PngSpec {
  const char* name;
  int colorType, bitDepth;
  bool interlaced;
  // The leftmost pixel sits in the highest bits: at 1 bit, 0x80 is a set pixel then a clear one;
  // at 2 bits, 0x1B starts with the palette indices 0 and 1, and its low four bits lie beyond the
  // width of 2.
  std::vector<std::vector<png_byte>> rows;  // packed as the file stores them, 2 x 2 pixels
  std::vector<png_color> palette;
  // Entry i is the alpha of palette[i], and colours past its end are opaque: {0, 128} over four
  // colours gives 0, 128, 255, 255.
  std::vector<png_byte> paletteAlpha;  // tRNS of a palette
  bool transparentColour = false;      // tRNS of a grey or colour picture
  // The fields run index, red, green, blue, grey. A grey of 0x20 here turns the pixel 0x20 into
  // 0x20202000: the colour stays, only the alpha drops to 0.
  png_color_16 transparent{};
  std::vector<unsigned> want;  // RGBA of the four pixels, 0xRRGGBBAA
};

// libpng hands over the file piece by piece; the io pointer is the string that WritePng gave to
// png_set_write_fn.
void PngSink(png_structp png, png_bytep data, size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
// Nothing is buffered, but the function must exist: given a null, libpng falls back to its own
// flush, which takes the io pointer for a FILE*.
void PngFlush(png_structp) {}

std::string WritePng(const PngSpec& spec) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Without an error handler of its own, libpng reports an error by jumping back here, so this has
  // to stand before the calls that can fail.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng refused to write " << spec.name;
    return {};
  }
  png_set_write_fn(png, &out, &PngSink, &PngFlush);
  png_set_IHDR(png, info, 2, 2, spec.bitDepth, spec.colorType,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  if (!spec.paletteAlpha.empty())
    png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
  if (spec.transparentColour) png_set_tRNS(png, info, nullptr, 0, &spec.transparent);
  // Writes the header chunks out, so the palette and transparency must be set by now.
  png_write_info(png, info);
  // A copy, because libpng takes pointers to non-const rows and the spec is const.
  std::vector<std::vector<png_byte>> rows = spec.rows;
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  // Takes whole rows even for an interlaced picture and splits them into the Adam7 passes itself.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct JpegSpec {
  const char* name;
  J_COLOR_SPACE space;
  int components;
  bool progressive;
  std::vector<unsigned char> colour;  // one flat colour, `components` samples
  unsigned want;                      // 0xRRGGBB
};

std::string WriteJpeg(const JpegSpec& spec, int w = 16, int h = 16) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // Must be in place before jpeg_create_compress, which can already report an error.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 libjpeg allocates and grows the buffer itself; the pointer and
  // size are final only after jpeg_finish_compress, and freeing it is left to the caller.
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = spec.components;
  c.in_color_space = spec.space;
  // Picks the file's colour space from in_color_space, so that is set first; quality and
  // progression come after, or the defaults would overwrite them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  if (spec.progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row;
  for (int x = 0; x < w; ++x) row.insert(row.end(), spec.colour.begin(), spec.colour.end());
  // jpeg_write_scanlines advances next_scanline. The same row goes in each time, which keeps the
  // picture flat and the loss of compression small.
  while (c.next_scanline < c.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&c, &p, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string out(reinterpret_cast<const char*>(mem), size);
  free(mem);
  return out;
}

// Pixels count row by row without padding, so in a 2 x 2 picture i = 2 starts the second row. The
// caller keeps i below width * height.
unsigned PixelAt(const DecodedPicture& p, int i) {
  const unsigned char* px = p.rgba.data() + size_t(i) * 4;
  return (unsigned{px[0]} << 24) | (unsigned{px[1]} << 16) | (unsigned{px[2]} << 8) | px[3];
}

// ---- the cases ---------------------------------------------------------------

TEST(PictureDecoder, EveryPngLayoutBecomesRgba) {
  // For 16-bit samples the wanted value is the high byte: 0x1234, 0x5678, 0x9ABC become 0x12569A.
  const std::vector<PngSpec> specs = {
      {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false, {{0x00, 0xFF}, {0x80, 0x40}}, {}, {}, false, {},
       {0x000000FF, 0xFFFFFFFF, 0x808080FF, 0x404040FF}},
      {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false, {{0x80}, {0x40}}, {}, {}, false, {},
       {0xFFFFFFFF, 0x000000FF, 0x000000FF, 0xFFFFFFFF}},
      {"grey 8 with a transparent grey", PNG_COLOR_TYPE_GRAY, 8, false, {{0x10, 0x20}, {0x20, 0x10}}, {}, {}, true,
       {0, 0, 0, 0, 0x20}, {0x101010FF, 0x20202000, 0x20202000, 0x101010FF}},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{10, 20, 30, 40}, {50, 60, 70, 80}}, {}, {}, false, {},
       {0x0A0A0A14, 0x1E1E1E28, 0x3232323C, 0x46464650}},
      {"colour 16, interlaced", PNG_COLOR_TYPE_RGB, 16, true,
       {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0, 0, 0x80, 0},
        {0, 0, 0, 0, 0, 0, 0xAB, 0xCD, 0xAB, 0xCD, 0xAB, 0xCD}},
       {}, {}, false, {}, {0x12569AFF, 0xFF0080FF, 0x000000FF, 0xABABABFF}},
      {"colour with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false,
       {{1, 2, 3, 9, 9, 9}, {9, 9, 9, 1, 2, 3}}, {}, {}, true, {0, 1, 2, 3, 0},
       {0x01020300, 0x090909FF, 0x090909FF, 0x01020300}},
      {"colour and alpha", PNG_COLOR_TYPE_RGB_ALPHA, 8, false,
       {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}}, {}, {}, false, {},
       {0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10}},
      {"palette of 2 bits with alpha", PNG_COLOR_TYPE_PALETTE, 2, false, {{0x1B}, {0xE4}},
       {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {7, 7, 7}}, {0, 128}, false, {},
       {0xFF000000, 0x00FF0080, 0x070707FF, 0x0000FFFF}},
  };
  for (const PngSpec& spec : specs) {
    SCOPED_TRACE(spec.name);
    std::string error;
    std::optional<DecodedPicture> p = DecodePicture(ToBytes(WritePng(spec)), {}, error);
    ASSERT_TRUE(p) << error;
    ASSERT_EQ(p->width, 2);
    ASSERT_EQ(p->height, 2);
    // 2 x 2 pixels of 4 bytes; an ASSERT, since PixelAt reads without checking bounds.
    ASSERT_EQ(p->rgba.size(), 16u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PixelAt(*p, i), spec.want[i]) << "pixel " << i << std::hex;
  }
}

TEST(PictureDecoder, JpegColourKindsBecomeRgb) {
  // CMYK as Photoshop writes it (inverted, with its Adobe marker): 255 is no ink.
  const std::vector<JpegSpec> specs = {
      {"colour", JCS_RGB, 3, false, {200, 40, 90}, 0xC8285A},
      {"colour, progressive", JCS_RGB, 3, true, {20, 140, 230}, 0x148CE6},
      {"grey", JCS_GRAYSCALE, 1, false, {77}, 0x4D4D4D},
      {"cmyk", JCS_CMYK, 4, false, {255, 128, 0, 255}, 0xFF8000},
  };
  for (const JpegSpec& spec : specs) {
    SCOPED_TRACE(spec.name);
    std::string error;
    std::optional<DecodedPicture> p = DecodePicture(ToBytes(WriteJpeg(spec)), {}, error);
    ASSERT_TRUE(p) << error;
    ASSERT_EQ(p->width, 16);
    ASSERT_EQ(p->height, 16);
    // In a picture 16 wide these are the first pixel, the second of the second row, and the last.
    for (int i : {0, 17, 255}) {
      const unsigned got = PixelAt(*p, i);
      for (int c = 0; c < 3; ++c) {
        // The result has alpha in its low byte and the wanted value has none, hence the 8 bits
        // between the two shifts: red is at 24 in one and at 16 in the other.
        const int shift = 24 - 8 * c;
        // JPEG is lossy even on a flat colour, through colour conversion and rounding, so each
        // channel may be off by 3.
        EXPECT_NEAR(int((got >> shift) & 0xFF), int((spec.want >> (shift - 8)) & 0xFF), 3)
            << "pixel " << i << " channel " << c;
      }
      EXPECT_EQ(got & 0xFF, 0xFFu);
    }
  }
}

TEST(PictureDecoder, RefusesAtTheFirstFault) {
  const std::string goodPng = testing_support::EncodePicture(8, 8);
  const std::string goodJpeg = WriteJpeg({"", JCS_RGB, 3, false, {1, 2, 3}, 0});
  // A text chunk whose checksum is wrong: the default decoder only warns.
  std::string badText = goodPng;
  // 4 bytes of length, 4 of type, 4 of data and 4 of checksum. The size is given because the
  // literal holds zero bytes, and it is split before the c, which would otherwise be read as part
  // of the hex escape.
  const std::string text("\x00\x00\x00\x04tEXtab\x00" "c\xDE\xAD\xBE\xEF", 16);
  // 33 is the end of IHDR: 8 bytes of signature, then 4 + 4 + 13 + 4.
  badText.insert(33, text);
  // A PNG whose picture data is the right size but one byte damaged.
  std::string badData = goodPng;
  // Skips the 4 letters of the type and 4 data bytes, so the fifth byte of compressed data changes
  // while the chunk's length still holds.
  badData[badData.find("IDAT") + 8] ^= 0x55;
  struct Case {
    const char* name;
    std::string body;
    const char* why;
  };
  // The closing IEND chunk takes 12 bytes, so cutting 20 off the PNG also reaches into the chunk
  // before it.
  const std::vector<Case> cases = {
      {"a chunk running past the end", testing_support::PngChunkPastTheEnd(), "does not decode"},
      {"a vector drawing behind a JPEG header", testing_support::SvgBehindJpegHeader(), "does not decode"},
      {"a damaged checksum in a text chunk", badText, "does not decode"},
      {"damaged picture data", badData, "does not decode"},
      {"a PNG cut short", goodPng.substr(0, goodPng.size() - 20), "does not decode"},
      {"a JPEG cut short", goodJpeg.substr(0, goodJpeg.size() / 2), "does not decode"},
      {"a PNG taller than allowed", testing_support::PngHeaderOnly(4, 3000), "4 x 3000 pixels, more than 2048 x 2048"},
      {"a GIF", "GIF89a\x10\x00\x10\x00", "not a PNG or JPEG"},
      {"nothing", "", "0 bytes that are not a PNG or JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DecodePicture(ToBytes(c.body), {}, error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  std::string error;
  EXPECT_TRUE(DecodePicture(ToBytes(goodPng), {}, error)) << "the pictures damaged above were good: " << error;
  EXPECT_TRUE(DecodePicture(ToBytes(goodJpeg), {}, error)) << error;
}

TEST(PictureDecoder, LimitsOnPixelsAndPasses) {
  DecodeLimits limits;
  limits.maxPixels = 100;  // 16 x 16 is more
  limits.maxJpegScans = 3;
  std::string error;
  EXPECT_FALSE(DecodePicture(ToBytes(testing_support::EncodePicture(16, 16)), limits, error));
  EXPECT_NE(error.find("more than"), std::string::npos) << error;
  // Now 256 pixels are allowed, which leaves the pass limit as the one reason to refuse.
  limits.maxPixels = 1000;
  const std::string progressive = WriteJpeg({"", JCS_RGB, 3, true, {9, 9, 9}, 0});
  EXPECT_FALSE(DecodePicture(ToBytes(progressive), limits, error));
  EXPECT_NE(error.find("more passes"), std::string::npos) << error;
  // The same bytes pass once the scan limit is raised, so the refusal above came from the limit
  // and not from the file.
  limits.maxJpegScans = 64;
  EXPECT_TRUE(DecodePicture(ToBytes(progressive), limits, error)) << error;
}

}  // namespace
