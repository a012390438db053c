// The phone's entry. SDL's activity loads this library and calls SDL_main on
// the game's own thread once the window's surface exists; the activity's
// onCreate has handed HostBridge the player class by then, so the game talks
// to the phone host from its first frame.
#include <SDL.h>
#include <SDL_main.h>

#include <string>
#include <vector>

#include "Game.h"
#include "Options.h"

int main(int argc, char* argv[]) {  // SDL_main.h makes this SDL_main
  SDL_SetMainReady();  // SDL's activity is the real entry; say so before SDL_Init
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    SDL_Log("fortress: %s", parsed.error.c_str());
    return 2;
  }
  return app::RunGame(parsed.options);
}
