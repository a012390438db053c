#include "Game.h"

#include "Autoplay.h"
#include "DataFolder.h"
#include "home/BackKey.h"
#include "home/PanelScriptCommand.h"
#include "host/StandInHost.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/core/DeviceLanguage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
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
#include "platform/render/SystemLocale.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/systems/StandardSystems.h"

namespace app {
namespace {
constexpr float kHeadlessStep = 1.0f / 60;
constexpr double kLongestFrame = 0.1;  // a stall of the window counts as a short frame, never a jump

uint64_t ChooseSeed(const Options& o) {
  if (o.seedGiven) return o.seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The engine's services, in their frame order (platform/systems/StandardSystems.h).
// The host: on a PC the stand-in plays the phone host's part; headless runs get
// the scripted host, which records every message and answers when a script says,
// unless --host-operate asks for the stand-in's operations.
platform::StandardSystems InstallServices(platform::Engine& engine, const Options& o) {
  platform::StandardSystemsOptions s;
  if (o.headless && !o.hostOperate.empty()) {
    // A host that operates is the stand-in's part (screenshots of what it starts).
    s.host = std::make_unique<game::StandInHost>(game::StandInHostSettings{{}, o.hostOperate});
    platform::HostScriptCommand::Register();
    platform::ClockScriptCommand::Register();
    game::PanelScriptCommand::Register();
  } else if (o.headless) {
    s.host = std::make_unique<platform::ScriptedHost>();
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

void OpenStore(const Options& o) {
  // Headless runs leave the player's saves alone unless a data folder is named.
  if (o.headless && o.dataDir.empty()) {
    platform::Prefs::OpenInMemory();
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

// Takes the screenshot asked for on the command line once its moment has come.
struct ScreenshotAt {
  std::string path;
  double at = -1;
  bool taken = false;
  bool Due(double gameSeconds) const { return !path.empty() && !taken && gameSeconds + 1e-9 >= at; }
};
}  // namespace

int RunGame(const Options& o) {
  if (o.lang == "zh")
    platform::DeviceLanguage::Set("zh_CN");
  else if (o.lang == "en")
    platform::DeviceLanguage::Set("en_US");
  else
    platform::DeviceLanguage::Set(platform::SystemLocale());

  if (o.balance) {
    // Every battle of the table gets an engine of its own, made like this one.
    return RunBalance(o, [&o](uint64_t seed) {
      platform::EngineOptions beo;
      beo.seed = seed;
      auto e = std::make_unique<platform::Engine>(beo);
      InstallServices(*e, o);
      return e;
    });
  }

  platform::EngineOptions eo;
  eo.headless = o.headless;
  eo.seed = ChooseSeed(o);
  eo.devMode = o.dev;
  platform::Engine engine(eo);
  platform::Log::Infof("seed {}", eo.seed);

  OpenStore(o);
  if (o.headless && o.screenWidth > 0) platform::Screen::SetSize(o.screenWidth, o.screenHeight);
  if (o.safeArea) platform::Screen::SetSafeArea({(*o.safeArea)[0], (*o.safeArea)[1], (*o.safeArea)[2], (*o.safeArea)[3]});
  platform::StandardSystems services = InstallServices(engine, o);
  engine.AddSystem<game::BackKey::System>();  // the back key, read after the game's Update
  if (!o.script.empty()) {
    if (!services.script->LoadFile(o.script)) return 2;
    services.script->quitWhenDone = o.seconds < 0;
  }

  const bool battleCommand = o.autoplay || o.stress;
  if (!(battleCommand ? PrepareBattle(o) : OpenGame(o))) {
    platform::Prefs::Close();
    return 2;
  }

  ScreenshotAt shot{o.screenshot, o.at};
  int exitCode = 0;
  auto afterFrame = [&] {
    if (shot.Due(platform::Time::realtimeAsDouble())) {
      shot.taken = true;
      if (!services.render->Screenshot(shot.path)) exitCode = 1;
    }
  };

  if (battleCommand) {
    std::function<void()> eachFrame = afterFrame;
    if (!o.headless) {
      // A watched (and heard) autoplay: the same fixed frames as headless, drawn in a
      // window and held to the wall clock, so the sound device hears them in real time.
      if (!services.render->Open()) {
        std::fprintf(stderr, "fortress: no window could be opened (see the log above); run with --headless to play without one\n");
        platform::Prefs::Close();
        return 1;
      }
      engine.renderEnabled = true;
      // A frame that falls behind the clock skips drawing the next one, so the
      // battle (and its sound) keeps the clock on a slow or busy machine.
      eachFrame = [&afterFrame, &engine, start = Now(), frames = 0L]() mutable {
        afterFrame();
        const double due = start + static_cast<double>(++frames) * kHeadlessStep;
        const double wait = due - Now();
        engine.renderEnabled = wait > -kHeadlessStep;
        if (wait > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      };
    }
    const int rc = o.stress ? RunStress(engine, o) : RunAutoplay(engine, o, eachFrame);
    platform::Prefs::Close();
    return exitCode != 0 ? exitCode : rc;
  }

  if (o.headless) {
    double seconds = o.seconds >= 0 ? o.seconds : (o.script.empty() ? std::max(1.0, o.at) : 3600.0);
    long frames = static_cast<long>(seconds / kHeadlessStep + 0.5);
    afterFrame();
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
      engine.Step(kHeadlessStep);
      afterFrame();
    }
  } else {
    if (!services.render->Open()) {
      std::fprintf(stderr, "fortress: no window could be opened (see the log above); run with --headless to play without one\n");
      platform::Prefs::Close();
      return 1;
    }
    engine.renderEnabled = true;
    double last = Now();
    while (!engine.quitRequested()) {
      double now = Now();
      double dt = std::min(now - last, kLongestFrame);
      last = now;
      engine.Step(static_cast<float>(dt));
      afterFrame();
      if (o.seconds >= 0 && platform::Time::realtimeAsDouble() >= o.seconds) break;
      services.render->display().WaitForNextFrame();
    }
  }
  platform::Prefs::Close();
  return exitCode;
}

}  // namespace app
