#include "Autoplay.h"

#include <cstdio>
#include <string>

#include "battle/GameLevelSetup.h"
#include "battle/SceneNames.h"
#include "content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "progression/GlobalValue.h"

namespace app {

bool OpenBattle(const Options& o) {
  std::string error;
  if (!game::RegisterContent(error)) {
    std::fprintf(stderr, "fortress: %s\n", error.c_str());
    return false;
  }
  game::EnsureStartupObjects(o.dev);
  const int levels = static_cast<int>(game::LoadedContent().levels.levels.size());
  const int level = o.level > 0 ? o.level : 1;
  if (level > levels) {
    std::fprintf(stderr, "fortress: there is no level %d (the game has %d levels)\n", level, levels);
    return false;
  }
  game::GlobalValue::levelPlaying = level;
  platform::SceneManager::LoadScene(game::Scenes::Playing);
  return true;
}

int RunAutoplay(platform::Engine&, const Options&) { return 0; }
int RunBalance(const Options&) { return 0; }
int RunStress(platform::Engine&, const Options&) { return 0; }

}  // namespace app
