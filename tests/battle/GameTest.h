#pragma once
// Fixture of the game's tests: a fresh headless engine with an empty in-memory
// store, the audio recorder (or the services a fixture asks for, in the game's
// order), fresh game statics, and a scratch assets folder where tests write the
// sounds they need. Between tests the engine's going resets what it owns and
// game::ResetGameStatics what the game keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingDevice.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsSystem.h"
#include "platform/systems/StandardSystems.h"
#include "progression/GameStatics.h"
#include "progression/GlobalValue.h"
#include "progression/LevelManager.h"
#include "support/TestEngine.h"

namespace game_test {

class GameTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::ResetGameStatics();
    Prepare();
  }
  void TearDown() override {
    EngineTest::TearDown();
    game::ResetGameStatics();
    if (hadAssets_)
      setenv("FD_ASSETS", oldAssets_.c_str(), 1);
    else
      unsetenv("FD_ASSETS");
    std::error_code ec;
    std::filesystem::remove_all(assets_, ec);
  }

  // A fresh start (engine, store, game statics) with the developer shortcuts on or off.
  void Restart(bool devMode) {
    engine.reset();
    game::ResetGameStatics();
    platform::EngineOptions options;
    options.seed = 1;
    options.devMode = devMode;
    engine = std::make_unique<platform::Engine>(options);
    Prepare();
  }

  // Writes assets/sounds/<name>.wav of `seconds` of silence and returns its resource path.
  std::string MakeSound(const std::string& name, double seconds) {
    const uint32_t rate = 8000;
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> b;
    auto put16 = [&b](uint32_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto put32 = [&](uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
    auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF"); put32(36 + frames * 2); tag("WAVE");
    tag("fmt "); put32(16); put16(1); put16(1); put32(rate); put32(rate * 2); put16(2); put16(16);
    tag("data"); put32(frames * 2);
    b.resize(b.size() + frames * 2, 0);
    std::filesystem::create_directories(assets_ / "sounds");
    std::ofstream(assets_ / "sounds" / (name + ".wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return "Sounds/" + name;
  }
  platform::AudioClipRef Clip(const std::string& name, double seconds = 0.5) {
    return platform::AudioClip::Load(MakeSound(name, seconds));
  }

  platform::RecordingDevice& recorder() { return *audio->recorder(); }

  // Registers a scene built by `build` and loads it at the end of the next frame.
  void LoadScene(const std::string& name, int index, platform::SceneBuilder build) {
    platform::SceneManager::Register(name, index, std::move(build));
    platform::SceneManager::LoadScene(index);
    Frame();
  }

  // The services of this fixture's engines; a fixture that needs more turns them on.
  virtual platform::StandardSystemsOptions Services() {
    platform::StandardSystemsOptions o = platform::StandardSystemsOptions::None();
    o.audio = true;
    o.prefs = true;
    return o;
  }

  platform::AudioSystem* audio = nullptr;
  std::filesystem::path assets_;

 private:
  void Prepare() {
    platform::Prefs::OpenInMemory();
    audio = platform::AddStandardSystems(*engine, Services()).audio;
    if (assets_.empty()) {
      if (const char* old = std::getenv("FD_ASSETS")) {
        hadAssets_ = true;
        oldAssets_ = old;
      }
      assets_ = std::filesystem::temp_directory_path() /
                ("fd-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
      std::filesystem::create_directories(assets_);
      setenv("FD_ASSETS", assets_.c_str(), 1);
    }
  }

  static inline int counter_ = 0;
  bool hadAssets_ = false;
  std::string oldAssets_;
};

}  // namespace game_test
