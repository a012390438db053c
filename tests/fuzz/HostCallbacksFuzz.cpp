// Feeds the bridge's receiver what a broken or hostile host could send: any
// callback name, any text, in any order, with or without answers pending.
//
// Input: a sequence of records, each
//   one byte   low 4 bits pick the callback; bit 4 asks for a video first,
//              bit 5 adds a channel listener, bit 6 asks for the privacy text
//   two bytes  text length, little endian (cut to what is left)
//   the text
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/ClientIdeMessage.h"
#include "host/ClientIdeSystem.h"
#include "host/HostReceivers.h"
#include "host/OrbNaviteAdData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"

namespace {

constexpr std::string_view kMethods[] = {
    "callMsg",        "callFail",           "callChannel",   "callYSVal",
    "abMask",         "callAcceptOperate",  "callNaviteData", "callIconNaviteData",
    "IconSetActive",  "hideNavite",         "hideIconNavite", "callMSG",
};

// Takes every forwarded call, and prints what it was given the way the
// native-ad canvas does, so the printing path is fuzzed too.
struct Sink : platform::Component, game::IOperateReceiver, game::IAdMask, game::INativeAdCanvas, game::IIconAdCanvas {
  size_t seen = 0;
  void AcceptOperate(const std::string& type) override { seen += type.size(); }
  void Show(const std::string& val) override { seen += val.size(); }
  void showNativeAD(const game::OrbNaviteAdData& ad) override {
    seen += ad.ToJson().size() + game::OrbNaviteAdData::ToJson(ad.config).size();
  }
  void onCallNativeClose() override { ++seen; }
  void setIconShow(bool show) override { seen += show; }
};

struct World {
  platform::Engine engine;
  game::ClientIdeMessage* receiver = nullptr;
  World() {
    platform::Log::SetConsole(false);
    auto channel = std::make_unique<platform::ScriptedHost>();
    host = channel.get();
    engine.AddSystem<platform::HostSystem>(std::move(channel));
    receiver = game::ClientIdeMessage::Create();
    platform::GameObject::Create("Sink")->AddComponent<Sink>();
  }
  platform::ScriptedHost* host = nullptr;
};

World& TheWorld() {
  // Never destroyed: an engine going at exit would reset statics already torn down.
  static World& world = *new World;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  size_t answered = 0;
  size_t i = 0;
  while (i < size) {
    const uint8_t pick = data[i++];
    size_t length = 0;
    if (i < size) length = data[i++];
    if (i < size) length |= static_cast<size_t>(data[i++]) << 8;
    if (length > size - i) length = size - i;
    const std::string_view text(reinterpret_cast<const char*>(data + i), length);
    i += length;

    if (pick & 0x10) game::ClientIdeSystem::Control("ADShowVideo", "fuzz", true, [&](bool) { ++answered; });
    if (pick & 0x20)
      game::ClientIdeSystem::Control("onChannelInfo", game::ChannelCallback([&](const game::ChannelObj& c) {
                                       answered += c.mail.size() + static_cast<size_t>(c.initChannel);
                                     }));
    if (pick & 0x40)
      game::ClientIdeSystem::Control("YinSiZhengCeVal",
                                     game::StringCallback([&](const std::string& t) { answered += t.size(); }));
    const std::string_view method = kMethods[(pick & 0x0F) % std::size(kMethods)];
    platform::Host::Post(game::ClientIdeMessage::kObjectName, method, text);
    w.engine.Step(1.0f / 60);
  }
  // Nothing may outlive this input's stack frame.
  w.receiver->Action = nullptr;
  w.receiver->ActionCh.clear();
  w.receiver->ActionString = nullptr;
  w.host->ClearSent();
  platform::Log::ClearLines();
  return answered == SIZE_MAX;  // keeps `answered` observable
}
