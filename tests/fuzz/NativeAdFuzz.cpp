// Feeds the two native-ad canvases, as the scene builds them, what a broken or
// hostile host could answer: any description to either canvas, the host's
// closes and icon switch, and the player's taps on every button in between.
// No picture downloader runs (a fuzzed address could name any server): the
// canvases then leave their picture slots empty; the picture bodies have a
// target of their own.
//
// Input: a sequence of records, each
//   one byte   low 3 bits pick the callback; bits 3 to 7 tap the buttons
//   two bytes  text length, little endian (cut to what is left)
//   the text
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "content/NativeAdCanvases.h"
#include "host/ADCanvasIconInfo.h"
#include "host/ADCanvasInfo.h"
#include "host/ClientIdeMessage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/ScriptedHost.h"
#include "platform/systems/StandardSystems.h"

#ifndef FD_SOURCE_ASSETS_DIR
#error "the fuzz build gives the assets folder"
#endif

namespace {

constexpr std::string_view kMethods[] = {
    "callNaviteData", "callIconNaviteData", "hideNavite", "hideIconNavite",
    "IconSetActive",  "callNaviteData",     "callIconNaviteData", "IconSetActive",
};

struct World {
  std::unique_ptr<platform::Engine> engine;
  platform::ScriptedHost* host = nullptr;
  game::ADCanvasInfo* ad = nullptr;
  game::ADCanvasIconInfo* icon = nullptr;
  World() {
    platform::Log::SetConsole(false);
    setenv("FD_ASSETS", FD_SOURCE_ASSETS_DIR, 1);
    engine = std::make_unique<platform::Engine>();
    platform::StandardSystemsOptions o = platform::StandardSystemsOptions::None();
    o.ui = o.input = o.prefs = true;
    auto channel = std::make_unique<platform::ScriptedHost>();
    host = channel.get();
    o.host = std::move(channel);
    platform::AddStandardSystems(*engine, std::move(o));
    game::ClientIdeMessage::Create();
    ad = game::BuildNativeAdCanvas();
    icon = game::BuildIconAdCanvas();
    engine->Step(1.0f / 60);
  }
};

World& TheWorld() {
  // Never destroyed: an engine going at exit would reset statics already torn down.
  static World& world = *new World;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  size_t i = 0;
  while (i < size) {
    const uint8_t pick = data[i++];
    size_t length = 0;
    if (i < size) length = data[i++];
    if (i < size) length |= static_cast<size_t>(data[i++]) << 8;
    if (length > size - i) length = size - i;
    const std::string_view text(reinterpret_cast<const char*>(data + i), length);
    i += length;
    w.host->Answer(kMethods[pick & 0x07], text);
    w.engine->Step(1.0f / 60);
    if (pick & 0x08) w.ad->clickNativeBtn();
    if (pick & 0x10) w.ad->clickNativeCloseBg();
    if (pick & 0x20) w.icon->clickNativeTextGroup();
    if (pick & 0x40) w.icon->onNativeDownload();
    if (pick & 0x80) (pick & 1 ? static_cast<void>(w.icon->onNativeClose()) : w.ad->onNativeClose());
    w.engine->Step(1.0f / 60);
  }
  w.ad->onCallNativeClose();
  w.icon->onCallNativeClose();
  w.engine->Step(1.0f / 60);
  w.host->ClearSent();
  platform::Log::ClearLines();
  return 0;
}
