#pragma once
// Text helpers for what crosses the line to the host: the host speaks UTF-16
// (Java strings), the game UTF-8, and whatever the host sends may be long or
// broken, so log lines show only a clipped, well-formed part of it.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Ill-formed input (bad bytes, lone surrogates) becomes U+FFFD, never a crash.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// At most `maxBytes` of `text`, cut on a character boundary, with the full
// length noted when something was cut off.
std::string ClipForLog(std::string_view text, size_t maxBytes = 200);

}  // namespace platform
