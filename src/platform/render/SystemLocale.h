#pragma once
// The operating system's preferred language as a locale text: "zh_TW",
// "en_US", or a bare language such as "ja" when no country is given. The
// SDL_PREFERRED_LOCALES environment variable overrides the system's list
// ("zh_CN,en"). "en_US" when nothing is known.
#include <string>

namespace platform {

std::string SystemLocale();

}  // namespace platform
