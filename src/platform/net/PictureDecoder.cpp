#include "platform/net/PictureDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#ifdef FD_SDL_PICTURE_DECODERS
#include <SDL.h>
#include <SDL_image.h>
#else
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#endif

#include "platform/core/Log.h"

namespace platform {
namespace {

uint32_t Big16(const Bytes& b, size_t at) { return (uint32_t{b[at]} << 8) | b[at + 1]; }
uint32_t Big32(const Bytes& b, size_t at) { return (Big16(b, at) << 16) | Big16(b, at + 2); }

// Room for the pixels, or false when there is none (a refusal, never an exception
// through the decoders' C frames).
bool Reserve(Bytes& pixels, size_t bytes) {
  try {
    pixels.assign(bytes, 0);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

#ifndef FD_SDL_PICTURE_DECODERS

// A few warnings are common in pictures that show well (an odd colour profile);
// past these the file is taken for damaged.
constexpr int kMaxWarnings = 8;

// ---- PNG ------------------------------------------------------------------------
// libpng reports a fault by calling the error function, which must not return:
// it jumps back to the setjmp in DecodePngInto. Nothing with a destructor lives
// in that frame; the pixels and rows belong to the caller.

struct PngRead {
  const Bytes* body = nullptr;
  size_t at = 0;
  int warnings = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[200] = {};
};

[[noreturn]] void PngError(png_structp png, png_const_charp message) {
  auto* r = static_cast<PngRead*>(png_get_error_ptr(png));
  std::snprintf(r->message, sizeof r->message, "%s", message);
  png_longjmp(png, 1);
}

void PngWarning(png_structp png, png_const_charp message) {
  auto* r = static_cast<PngRead*>(png_get_error_ptr(png));
  if (++r->warnings > kMaxWarnings) png_error(png, message);
}

// Reads never go past the body: a chunk that says it is longer than what is
// left ends the decode here.
void PngReadBody(png_structp png, png_bytep out, size_t n) {
  auto* r = static_cast<PngRead*>(png_get_io_ptr(png));
  if (n > r->body->size() - r->at) png_error(png, "the picture ends inside a chunk");
  std::memcpy(out, r->body->data() + r->at, n);
  r->at += n;
}

bool DecodePngInto(PngRead& r, const DecodeLimits& limits, DecodedPicture& out, std::vector<png_bytep>& rows) {
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, &PngError, &PngWarning);
  if (!r.png) {
    std::snprintf(r.message, sizeof r.message, "no memory for the decoder");
    return false;
  }
  r.info = png_create_info_struct(r.png);
  if (!r.info) {
    png_destroy_read_struct(&r.png, nullptr, nullptr);
    std::snprintf(r.message, sizeof r.message, "no memory for the decoder");
    return false;
  }
  if (setjmp(png_jmpbuf(r.png))) {
    png_destroy_read_struct(&r.png, &r.info, nullptr);
    return false;
  }
  png_set_read_fn(r.png, &r, &PngReadBody);
  // A damaged checksum ends the decode, in any chunk (by default an ancillary
  // chunk's is only a warning, and the decoder goes on).
  png_set_crc_action(r.png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  png_set_user_limits(r.png, static_cast<png_uint_32>(limits.maxSide), static_cast<png_uint_32>(limits.maxSide));
  png_set_chunk_cache_max(r.png, 64);
  png_set_chunk_malloc_max(r.png, r.body->size() + 1);
  // Only the chunks that make the pixels are read: the rest (text, colour
  // profiles, background...) is skipped, its checksum still checked.
  png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);

  png_read_info(r.png, r.info);
  const png_uint_32 w = png_get_image_width(r.png, r.info), h = png_get_image_height(r.png, r.info);
  if (uint64_t{w} * h > limits.maxPixels) png_error(r.png, "more pixels than a picture may have");
  const int colorType = png_get_color_type(r.png, r.info);
  // Every layout becomes 8-bit RGBA: palettes and small greys expanded, a
  // transparent colour made alpha, 16 bits cut to 8, grey made colour.
  png_set_expand(r.png);
  png_set_strip_16(r.png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
  png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  if (png_get_rowbytes(r.png, r.info) != size_t{w} * 4) png_error(r.png, "an unexpected pixel layout");

  bool room = Reserve(out.rgba, size_t{w} * h * 4);
  if (room) {
    try {
      rows.resize(h);
    } catch (const std::bad_alloc&) {
      room = false;
    }
  }
  if (!room) png_error(r.png, "no memory for the pixels");
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.rgba.data() + size_t{y} * w * 4;
  png_read_image(r.png, rows.data());
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  png_destroy_read_struct(&r.png, &r.info, nullptr);
  return true;
}

std::optional<DecodedPicture> DecodePng(const Bytes& body, const DecodeLimits& limits, std::string& error) {
  PngRead r;
  r.body = &body;
  DecodedPicture out;
  std::vector<png_bytep> rows;
  if (!DecodePngInto(r, limits, out, rows)) {
    error = r.message;
    return std::nullopt;
  }
  return out;
}

// ---- JPEG -----------------------------------------------------------------------
// libjpeg's error_exit must not return either: it jumps back to DecodeJpegInto.
// Its warnings (damaged data it would paper over with grey) end the decode too,
// and a progressive picture may not take more than a set number of passes.

struct JpegRead {
  jpeg_decompress_struct info{};
  jpeg_error_mgr err{};
  jpeg_progress_mgr progress{};
  std::jmp_buf jump{};
  int maxScans = 0;
  char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void JpegFail(j_common_ptr c, const char* why) {
  auto* j = static_cast<JpegRead*>(c->client_data);
  std::snprintf(j->message, sizeof j->message, "%s", why);
  std::longjmp(j->jump, 1);
}

[[noreturn]] void JpegExit(j_common_ptr c) {
  char text[JMSG_LENGTH_MAX];
  (*c->err->format_message)(c, text);
  JpegFail(c, text);
}

void JpegMessage(j_common_ptr c, int level) {
  if (level < 0) JpegExit(c);  // a warning: the data is damaged
}

void JpegQuiet(j_common_ptr) {}

void JpegProgress(j_common_ptr c) {
  auto* j = static_cast<JpegRead*>(c->client_data);
  const auto* d = reinterpret_cast<j_decompress_ptr>(c);
  if (d->input_scan_number > j->maxScans) JpegFail(c, "more passes than a picture may take");
}

bool DecodeJpegInto(JpegRead& j, const Bytes& body, const DecodeLimits& limits, DecodedPicture& out, Bytes& row) {
  j.info.err = jpeg_std_error(&j.err);
  j.err.error_exit = &JpegExit;
  j.err.emit_message = &JpegMessage;
  j.err.output_message = &JpegQuiet;
  j.info.client_data = &j;
  j.maxScans = limits.maxJpegScans;
  if (setjmp(j.jump)) {
    jpeg_destroy_decompress(&j.info);
    return false;
  }
  jpeg_create_decompress(&j.info);
  j.info.mem->max_memory_to_use = static_cast<long>(std::min<size_t>(limits.maxWorkingBytes, LONG_MAX));
  j.progress.progress_monitor = &JpegProgress;
  j.info.progress = &j.progress;
  jpeg_mem_src(&j.info, body.data(), static_cast<unsigned long>(body.size()));
  jpeg_read_header(&j.info, TRUE);
  const JDIMENSION w = j.info.image_width, h = j.info.image_height;
  if (w > static_cast<JDIMENSION>(limits.maxSide) || h > static_cast<JDIMENSION>(limits.maxSide) ||
      uint64_t{w} * h > limits.maxPixels)
    JpegFail(reinterpret_cast<j_common_ptr>(&j.info), "more pixels than a picture may have");
  const bool cmyk = j.info.jpeg_color_space == JCS_CMYK || j.info.jpeg_color_space == JCS_YCCK;
  j.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&j.info);
  const int components = j.info.output_components;
  if (j.info.output_width != w || j.info.output_height != h || components != (cmyk ? 4 : 3))
    JpegFail(reinterpret_cast<j_common_ptr>(&j.info), "an unexpected pixel layout");
  bool room = Reserve(out.rgba, size_t{w} * h * 4) && Reserve(row, size_t{w} * static_cast<size_t>(components));
  if (!room) JpegFail(reinterpret_cast<j_common_ptr>(&j.info), "no memory for the pixels");
  // Pictures with an Adobe marker store CMYK inverted, as Photoshop writes them.
  const bool inverted = j.info.saw_Adobe_marker;
  while (j.info.output_scanline < h) {
    unsigned char* to = out.rgba.data() + size_t{j.info.output_scanline} * w * 4;
    JSAMPROW rowPointer = row.data();
    if (jpeg_read_scanlines(&j.info, &rowPointer, 1) != 1)
      JpegFail(reinterpret_cast<j_common_ptr>(&j.info), "the picture ends early");
    const unsigned char* from = row.data();
    for (JDIMENSION x = 0; x < w; ++x, to += 4) {
      if (cmyk) {
        const unsigned k = inverted ? from[3] : 255u - from[3];
        for (int c = 0; c < 3; ++c) {
          const unsigned v = inverted ? from[c] : 255u - from[c];
          to[c] = static_cast<unsigned char>((v * k + 127) / 255);
        }
        from += 4;
      } else {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        from += 3;
      }
      to[3] = 0xFF;
    }
  }
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  jpeg_destroy_decompress(&j.info);  // what follows the pixels is not read
  return true;
}

std::optional<DecodedPicture> DecodeJpeg(const Bytes& body, const DecodeLimits& limits, std::string& error) {
  auto j = std::make_unique<JpegRead>();
  DecodedPicture out;
  Bytes row;
  if (!DecodeJpegInto(*j, body, limits, out, row)) {
    error = j->message;
    return std::nullopt;
  }
  return out;
}

#else  // FD_SDL_PICTURE_DECODERS

// Builds without libpng and libjpeg (the phone's) use the image library's
// loader of that one format: never its sniffing loader, so nothing but PNG and
// JPEG is read here either.
std::optional<DecodedPicture> DecodeWithSdl(const Bytes& body, PictureHeader::Format format, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(body.data(), static_cast<int>(body.size()));
  SDL_Surface* s = nullptr;
  if (rw) s = format == PictureHeader::Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  if (rw) SDL_RWclose(rw);
  SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!rgba) {
    error = IMG_GetError();
    return std::nullopt;
  }
  DecodedPicture out;
  if (!Reserve(out.rgba, size_t(rgba->w) * rgba->h * 4)) {
    SDL_FreeSurface(rgba);
    error = "no memory for the pixels";
    return std::nullopt;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.rgba.data() + size_t(y) * rgba->w * 4, static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch,
                size_t(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return out;
}

#endif

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(const Bytes& b) {
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin())) {
    if (Big32(b, 12) != 0x49484452u) return std::nullopt;  // "IHDR" comes first
    uint32_t w = Big32(b, 16), h = Big32(b, 20);
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return std::nullopt;
    return PictureHeader{PictureHeader::Format::Png, static_cast<int>(w), static_cast<int>(h)};
  }
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
    // Marker segments up to the first frame header, which gives the size.
    size_t at = 2;
    while (at + 1 < b.size()) {
      if (b[at] != 0xFF) return std::nullopt;
      unsigned char m = b[at + 1];
      if (m == 0xFF) {  // fill byte
        ++at;
        continue;
      }
      at += 2;
      if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;  // no length
      if (m == 0xD9 || m == 0xDA || at + 2 > b.size()) return std::nullopt;
      uint32_t length = Big16(b, at);
      if (length < 2) return std::nullopt;
      const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
      if (frame) {
        if (length < 7 || at + 7 > b.size()) return std::nullopt;
        int h = static_cast<int>(Big16(b, at + 3)), w = static_cast<int>(Big16(b, at + 5));
        if (w == 0 || h == 0) return std::nullopt;
        return PictureHeader{PictureHeader::Format::Jpeg, w, h};
      }
      at += length;
    }
  }
  return std::nullopt;
}

std::optional<DecodedPicture> DecodePicture(const Bytes& bytes, const DecodeLimits& limits, std::string& error) {
  const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
  if (!header) {
    error = fmt::format("{} bytes that are not a PNG or JPEG picture", bytes.size());
    return std::nullopt;
  }
  if (header->width > limits.maxSide || header->height > limits.maxSide ||
      uint64_t(header->width) * uint64_t(header->height) > limits.maxPixels) {
    error = fmt::format("{} x {} pixels, more than {} x {}", header->width, header->height, limits.maxSide,
                        limits.maxSide);
    return std::nullopt;
  }
  // The header is believable; the whole picture must decode, to that size.
  std::string why;
  std::optional<DecodedPicture> picture;
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    why = "too many bytes";
  } else {
#ifdef FD_SDL_PICTURE_DECODERS
    picture = DecodeWithSdl(bytes, header->format, why);
#else
    picture = header->format == PictureHeader::Format::Png ? DecodePng(bytes, limits, why)
                                                           : DecodeJpeg(bytes, limits, why);
#endif
  }
  if (!picture) {
    if (why.size() > 120) why.resize(120);
    error = fmt::format("the picture does not decode ({})", why);
    return std::nullopt;
  }
  if (picture->width != header->width || picture->height != header->height) {
    error = fmt::format("decodes to {} x {} pixels, not the {} x {} it says", picture->width, picture->height,
                        header->width, header->height);
    return std::nullopt;
  }
  return picture;
}

}  // namespace platform
