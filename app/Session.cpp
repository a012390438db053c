/*
 * Builds one run of the game from the options. OpenSession makes the engine first, then the store,
 * the picture cache, the screen shape and the services, and loads the script last, because the
 * script runner is one of those services. RegisterGameContent needs that engine, and ChooseBattle
 * needs the content, since it compares the level with LevelCount. Once OpenSession has returned
 * true, closing Prefs falls to the caller, on its failure paths too. ScreenshotAt is polled after
 * each frame by the command's loop.
 */
#include "Session.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "DataFolder.h"
#include "common/SceneNames.h"
#include "content/Content.h"
#include "home/PanelScriptCommand.h"
#include "host/StandInHost.h"
#include "panels/BackKey.h"
#include "platform/core/DeviceLanguage.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#ifdef __ANDROID__
#include "platform/host/AndroidHost.h"
#endif
#include "platform/host/HostScriptCommand.h"
#include "platform/host/ScriptedHost.h"
#include "platform/input/ClockScriptCommand.h"
#include "platform/input/ScriptRunner.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SystemLocale.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "progression/GlobalValue.h"

namespace app {

void ChooseLanguage(const Options& o) {
  if (o.lang == "zh")
    platform::DeviceLanguage::Set("zh_CN");
  else if (o.lang == "en")
    platform::DeviceLanguage::Set("en_US");
  else
    platform::DeviceLanguage::Set(platform::SystemLocale());
}

uint64_t ChooseSeed(const Options& o) {
  // Tests the flag and not the value, so --seed 0 is a fixed seed. Without the flag two calls can
  // give different numbers, so OpenSession calls this once and logs the number it used.
  if (o.seedGiven) return o.seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

platform::StandardSystems InstallServices(platform::Engine& engine, const Options& o) {
  platform::StandardSystemsOptions s;
  if (o.headless) {
    if (!o.hostOperate.empty())
      // A host that operates is the stand-in's part (screenshots of what it starts).
      s.host = std::make_unique<game::StandInHost>(game::StandInHostSettings{{}, o.hostOperate});
    else
      // Records every message and answers when a script says.
      s.host = std::make_unique<platform::ScriptedHost>();
    // Registered before OpenSession loads the script, and with both kinds of headless host.
    platform::HostScriptCommand::Register();
    platform::ClockScriptCommand::Register();
    game::PanelScriptCommand::Register();
#ifdef __ANDROID__
  } else if (auto phone = platform::AndroidHost::FromBridge()) {
    s.host = std::move(phone);  // the activity's HostBridge.init came first
#endif
  } else {
    // A folder that cannot be used was said once by OpenStore: the host writes nothing then.
    DataFolder data = ChooseDataFolder(o.dataDir);
    s.host = std::make_unique<game::StandInHost>(
        game::StandInHostSettings{data.usable() ? data.dir : std::filesystem::path(), o.hostOperate});
  }
  s.display.title = "Fortress Defence";
  s.display.window = !o.headless;
  return platform::AddStandardSystems(engine, std::move(s));
}

// The order of the tests decides: --headless --autoplay with a named folder passes the first and
// ends in OpenCopy, while --headless with a named folder alone goes on to open the file itself.
void OpenStore(const Options& o) {
  // Headless runs leave the player's saves alone unless a data folder is named.
  const std::filesystem::path named = NamedDataFolder(o.dataDir);
  if (o.headless && named.empty()) {
    platform::Prefs::OpenInMemory();
    return;
  }
  // The battle tools play from a named save but never write a player's progress.
  if (o.autoplay || o.stress) {
    if (named.empty())
      platform::Prefs::OpenInMemory();
    else
      platform::Prefs::OpenCopy(named / platform::PrefsStore::kFileName);
    return;
  }
  DataFolder data = ChooseDataFolder(o.dataDir);
  if (!data.usable()) {
    platform::Log::Errorf("The data folder {} cannot be used ({}); progress is kept in memory only for this run",
                          data.dir.empty() ? std::string("for saves") : data.dir.string(), data.problem);
    platform::Prefs::OpenInMemory();
    return;
  }
  platform::Prefs::Open(data.dir / platform::PrefsStore::kFileName);
}

bool OpenSession(const Options& o, Session& session) {
  platform::EngineOptions eo;
  eo.headless = o.headless;
  eo.seed = ChooseSeed(o);
  eo.devMode = o.dev;
  session.engine.emplace(eo);
  platform::Log::Infof("seed {}", eo.seed);

  // Comes before InstallServices, which may pick the data folder again for its host and counts on
  // an unusable one having been reported here.
  OpenStore(o);
  platform::SpriteLibrary::Get().SetRasterCache(ChooseCacheFolder(o.cacheDir));
  // ParseOptions sets both sizes or fails, so testing the width is enough.
  if (o.headless && o.screenWidth > 0) platform::Screen::SetSize(o.screenWidth, o.screenHeight);
  if (o.safeArea) platform::Screen::SetSafeArea({(*o.safeArea)[0], (*o.safeArea)[1], (*o.safeArea)[2], (*o.safeArea)[3]});
  session.services = InstallServices(*session.engine, o);
  session.engine->AddSystem<game::BackKey::System>();  // the back key, read after the game's Update
  if (!o.script.empty()) {
    if (!session.services.script->LoadFile(o.script)) {
      // Callers return at once when this function fails, so the store has to be closed here.
      platform::Prefs::Close();
      return false;
    }
    // Without --seconds the end of the script ends the run; with it the given time does.
    session.services.script->quitWhenDone = o.seconds < 0;
  }
  return true;
}

bool RegisterGameContent() {
  // Templates and scenes go with their engine: every engine registers the content again.
  std::string error;
  if (game::RegisterContent(error)) return true;
  std::fprintf(stderr, "fortress: %s\n", error.empty() ? "bad content" : error.c_str());
  return false;
}

// Levels are numbered from 1, so the count is also the last valid level.
int LevelCount() { return static_cast<int>(game::LoadedContent().levels.levels.size()); }

bool ChooseBattle(const Options& o) {
  game::EnsureStartupObjects(o.dev);
  const int level = o.level > 0 ? o.level : 1;
  if (level > LevelCount()) {
    std::fprintf(stderr, "fortress: there is no level %d (the game has %d levels)\n", level, LevelCount());
    return false;
  }
  game::GlobalValue::levelPlaying = level;
  return true;
}

void ScreenshotAt::AfterFrame(platform::RenderSystem* render) {
  // The margin lets a clock that rounding left just short count as arrived: 1.9999999995 passes
  // for an `at` of 2.
  if (path.empty() || taken || platform::Time::realtimeAsDouble() + 1e-9 < at) return;
  // Set before the attempt, so a failed picture is not tried again on later frames; `failed` then
  // turns the exit code into 1.
  taken = true;
  if (!render || !render->Screenshot(path)) failed = true;
}

}  // namespace app
