#pragma once
// PNG and JPEG pictures from outside the game (a downloaded ad picture),
// decoded into plain RGBA pixels by a decoder that stops at the first fault.
//
// Nothing else is ever tried on such bytes: no sniffing for other formats, so
// a JPEG-looking header in front of a vector drawing or any other format is
// refused. The work is bounded by the body: reads stop at its end (a chunk or
// segment that runs past it is the end of the decode, not a loop of
// warnings), a damaged checksum in any chunk is fatal, warnings past a few are
// fatal, and the size, memory and progressive passes have limits. Safe to call
// from any thread; it keeps no state.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Assets.h"

namespace platform {

// The width and height a PNG or JPEG says it has, read from its header alone;
// none for anything else (or a header too short to tell).
struct PictureHeader {
  enum class Format { Png, Jpeg };
  Format format;
  int width = 0, height = 0;
};
std::optional<PictureHeader> ReadPictureHeader(const Bytes& bytes);

struct DecodeLimits {
  int maxSide = 2048;                                // pixels, each way
  uint64_t maxPixels = uint64_t{2048} * 2048;        // width * height
  int maxJpegScans = 64;                             // a progressive JPEG's passes
  size_t maxWorkingBytes = size_t{96} << 20;         // the JPEG decoder's own memory
};

// Pixels in RGBA order, rows from the top, width * 4 bytes a row.
struct DecodedPicture {
  int width = 0, height = 0;
  Bytes rgba;
};

// Decodes `bytes` as the format its header gives; on any fault, none and
// `error` says why in a few words (for the log line of the refusal).
std::optional<DecodedPicture> DecodePicture(const Bytes& bytes, const DecodeLimits& limits, std::string& error);

}  // namespace platform
