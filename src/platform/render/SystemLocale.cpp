#include "platform/render/SystemLocale.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

std::string SystemLocale() {
  // SDL reads the SDL_PREFERRED_LOCALES hint first, then the system's list;
  // it needs no initialised subsystem.
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string out;
  if (locales) {
    for (const SDL_Locale* l = locales; l->language; ++l) {
      if (!*l->language) continue;
      out = l->language;
      std::replace(out.begin(), out.end(), '-', '_');  // "zh-CN" written the web's way
      if (l->country && *l->country) {
        out += '_';
        out += l->country;
      }
      break;
    }
    SDL_free(locales);
  }
  return out.empty() ? "en_US" : out;
}

}  // namespace platform
