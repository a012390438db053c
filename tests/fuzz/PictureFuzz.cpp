// Feeds the decoders of downloaded pictures any body a server could send, with
// the limits the game downloads under. Either the body becomes pixels of the
// size its header says, within the limits, or it is refused with a reason;
// every call returns, and nothing is read outside the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::Log::SetConsole(false), true);
  (void)quiet;
  // A copy of exactly the input, so the sanitizer sees any read past its end.
  const platform::Bytes body(data, data + size);
  const platform::DecodeLimits limits;  // the downloader's: 2048 x 2048
  std::string error;
  const std::optional<platform::DecodedPicture> picture = platform::DecodePicture(body, limits, error);
  if (!picture) {
    if (error.empty()) std::abort();  // a refusal says why
    return 0;
  }
  const std::optional<platform::PictureHeader> header = platform::ReadPictureHeader(body);
  if (!header || header->width != picture->width || header->height != picture->height) std::abort();
  if (picture->width <= 0 || picture->height <= 0 || picture->width > limits.maxSide ||
      picture->height > limits.maxSide)
    std::abort();
  if (picture->rgba.size() != size_t(picture->width) * size_t(picture->height) * 4) std::abort();
  return 0;
}
