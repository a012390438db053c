/*
 * Receives the host's calls by method name and turns them into callback calls, cached channel
 * values or calls on scene objects. Awake settles which receiver survives, registers its name as
 * the reply target and announces readiness. ClientIdeSystem stores callbacks in the receiver
 * before it sends a request; the handlers here take them out again and run them. Ads, masks and
 * operations keep no state here: their target is looked up in the scene for each message.
 */
#include "host/ClientIdeMessage.h"

#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "host/HostReceivers.h"
#include "host/OrbNaviteAdData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "platform/host/HostText.h"

namespace game {
namespace {

using platform::ClipForLog;
using platform::Log::Info;
using platform::Log::Warning;

// Why a channel message was refused, for its one log line.
struct ChannelError {
  std::string key;
  std::string why;
};

}  // namespace

ClientIdeMessage* ClientIdeMessage::Create() {
  auto* go = platform::GameObject::Create(std::string(kObjectName));
  return go->AddComponent<ClientIdeMessage>();
}

// Skips an object already marked for destruction, such as a duplicate refused by Awake; a callback
// stored there would be lost with it.
ClientIdeMessage* ClientIdeMessage::Find() {
  for (ClientIdeMessage* r : platform::FindObjectsOfType<ClientIdeMessage>(true))
    if (!r->gameObject()->destroyPending()) return r;
  return nullptr;
}

// The first receiver wins: a later one destroys its own object and returns before touching
// Instance or the host. A receiver whose destruction is pending no longer counts, so a new one can
// take over from it.
void ClientIdeMessage::Awake() {
  if (ClientIdeMessage* other = Instance.get(); other && other != this && !other->gameObject()->destroyPending()) {
    Info("销毁自身");
    platform::Destroy(gameObject());
    return;
  }
  Info("赋值自身instance");
  Instance = this;
  platform::DontDestroyOnLoad(gameObject());
  // showExit keeps what it had.
  initChannel = Channel::Null;
  mail.clear();
  showMail = moreGames = ysclBtn = showAdIcon = showLogout = false;
  platform = Platform::Null;
  // Must come before Ready, so that the host knows where to send whatever it answers to that
  // message.
  platform::Host::SetReplyTarget(gameObject()->name);
  ClientIdeSystem::Control(ClientIde::Ready);
}

// The arguments are positional and six of them are bools, so a swapped pair would still compile
// and show the wrong buttons. Keep the order of the ChannelObj constructor.
ChannelObj ClientIdeMessage::CachedChannel() const {
  return ChannelObj(initChannel, platform, mail, moreGames, ysclBtn, showMail, showAdIcon, showLogout, showExit);
}

// Names are matched exactly, including case. An unknown name is logged, clipped, and otherwise
// ignored.
void ClientIdeMessage::OnHostMessage(std::string_view method, std::string_view text) {
  if (method == "callMsg") return callMsg(text);
  if (method == "callFail") return callFail(text);
  if (method == "callChannel") return callChannel(text);
  if (method == "callYSVal") return callYSVal(text);
  if (method == "abMask") return abMask(text);
  if (method == "callAcceptOperate") return callAcceptOperate(text);
  if (method == "callNaviteData") return callNaviteData(text);
  if (method == "callIconNaviteData") return callIconNaviteData(text);
  if (method == "IconSetActive") return IconSetActive(text);
  if (method == "hideNavite") return hideNavite(text);
  if (method == "hideIconNavite") return hideIconNavite(text);
  Warning(fmt::format("host: unknown callback {} ({}) ignored", ClipForLog(method, 64), ClipForLog(text)));
}

// ---- rewarded video ----------------------------------------------------------

void ClientIdeMessage::callMsg(std::string_view text) {
  Info("接收成功");
  // An empty text is not taken as success: the callback stays pending for a later callMsg or
  // callFail.
  if (text.empty() || !Action) return;
  // Taken out before the call: the callback may well ask for the next video.
  BoolCallback done = std::move(Action);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly; a repeated
  // answer then finds nothing to call.
  Action = nullptr;
  done(true);
}

// Unlike callMsg, an empty text still counts as an answer here and reports false.
void ClientIdeMessage::callFail(std::string_view text) {
  Info("err：" + ClipForLog(text));
  if (!Action) return;
  BoolCallback done = std::move(Action);
  Action = nullptr;
  done(false);
}

// ---- channel information -----------------------------------------------------

void ClientIdeMessage::callChannel(std::string_view info) {
  // An empty text keeps the cached values and still serves the next listener with them.
  if (info.empty()) {
    Info("使用默认参数");
  } else {
    std::string why;
    // When the text can't be used, the return leaves both the cached values and the waiting
    // listener in place.
    auto doc = platform::HostJson::Parse(info, kChannelJsonLimits, &why);
    if (!doc || !doc->is_object()) {
      Warning(fmt::format("callChannel: not a JSON object ({}): {}", doc ? "another kind of value" : why,
                          ClipForLog(info)));
      return;
    }
    // Keys in this order; a bad one stops here, with the keys before it already taken.
    auto fail = [&](const char* key, const char* expected) {
      Warning(fmt::format("callChannel: \"{}\" is not {}; the message stops there: {}", key, expected,
                          ClipForLog(info)));
    };
    // A missing key resets its field rather than keeping the old value. For
    // {"channelName":"vivo","moreGames":1} the channel becomes vivo, mail is cleared, moreGames is
    // refused because 1 is not a boolean, and the later fields keep their old values.
    auto text = [&](const char* key, std::string& out) {
      auto it = doc->find(key);
      if (it == doc->end()) {
        out.clear();
        return true;
      }
      if (!it->is_string()) return fail(key, "a text"), false;
      out = it->get<std::string>();
      return true;
    };
    auto flag = [&](const char* key, bool& out) {
      auto it = doc->find(key);
      if (it == doc->end()) {
        out = false;
        return true;
      }
      if (!it->is_boolean()) return fail(key, "true or false"), false;
      out = it->get<bool>();
      return true;
    };
    // An enumeration given by its name; absent means Null.
    auto named = [&](const char* key, auto& out, auto fromName, auto absent, const char* what) {
      auto it = doc->find(key);
      if (it == doc->end()) {
        out = absent;
        return true;
      }
      // A value that isn't a string becomes nullopt too, so a wrong type and an unknown name are
      // refused the same way.
      auto value = it->is_string() ? fromName(it->template get_ref<const std::string&>()) : std::nullopt;
      if (!value) return fail(key, what), false;
      out = *value;
      return true;
    };
    if (!named("channelName", initChannel, ChannelFromName, Channel::Null, "a channel name")) return;
    if (!text("mail", mail)) return;
    // The || chain stops at the first refused flag, so its order decides which flags have already
    // been stored.
    if (!flag("moreGames", moreGames) || !flag("ysclBtn", ysclBtn) || !flag("showMail", showMail) ||
        !flag("showAdIcon", showAdIcon) || !flag("showExit", showExit) || !flag("showLogout", showLogout))
      return;
    if (!named("platform", platform, PlatformFromName, Platform::Null, "a platform name")) return;
  }
  if (ActionCh.empty()) return;
  // Removed from the queue before it runs, so it can ask again from inside the call. With A and B
  // waiting, this answer serves A, and B waits for the next one. The record passed is a temporary:
  // a listener that needs it later must copy it.
  ChannelCallback listener = std::move(ActionCh.front());
  ActionCh.pop_front();
  listener(CachedChannel());
}

// ---- privacy text ------------------------------------------------------------

void ClientIdeMessage::callYSVal(std::string_view text) {
  // An empty text is only logged; the waiting callback still gets it, as an empty string.
  if (text.empty()) Info("没有接收到参数");
  if (!ActionString) return;
  StringCallback done = std::move(ActionString);
  ActionString = nullptr;
  done(std::string(text));
}

// ---- passed on -----------------------------------------------------------------

void ClientIdeMessage::abMask(std::string_view text) {
  auto masks = platform::FindObjectsOfType<IAdMask>();
  if (masks.empty()) Info("abMask: no mask in the scene");
  const std::string val(text);
  // All masks found get the same text, whereas the other forwarding handlers address a single
  // object.
  for (IAdMask* m : masks) m->Show(val);
}

void ClientIdeMessage::callAcceptOperate(std::string_view type) {
  if (IOperateReceiver* r = platform::FindObjectOfType<IOperateReceiver>()) {
    r->AcceptOperate(std::string(type));
  } else {
    Info(fmt::format("callAcceptOperate {}: nothing in the scene starts operations", ClipForLog(type, 64)));
  }
}

void ClientIdeMessage::callNaviteData(std::string_view ad) {
  Info("接受到调用命令================>" + ClipForLog(ad));
  std::string why;
  // The text is parsed before any canvas is looked up, so a refused ad leaves the one on screen
  // untouched.
  auto data = OrbNaviteAdData::FromJson(ad, &why);
  if (!data) {
    Info("原生加载失败");
    Warning("callNaviteData: " + why);
    return;
  }
  if (INativeAdCanvas* canvas = platform::FindObjectOfType<INativeAdCanvas>())
    canvas->showNativeAD(*data);
  else
    Info("请添加广告预制体");
}

// Same path as callNaviteData, but the ad goes to the icon canvas, which is found by its own
// interface.
void ClientIdeMessage::callIconNaviteData(std::string_view ad) {
  Info("接受到调用命令================>" + ClipForLog(ad));
  std::string why;
  auto data = OrbNaviteAdData::FromJson(ad, &why);
  if (!data) {
    Info("原生ICON加载失败");
    Warning("callIconNaviteData: " + why);
    return;
  }
  if (IIconAdCanvas* canvas = platform::FindObjectOfType<IIconAdCanvas>())
    canvas->showNativeAD(*data);
  else
    Info("请添加广告预制体");
}

void ClientIdeMessage::IconSetActive(std::string_view text) {
  // Only the exact text "true" shows the icon; "True", "1" or an empty text hide it.
  if (IIconAdCanvas* canvas = platform::FindObjectOfType<IIconAdCanvas>())
    canvas->setIconShow(text == "true");
  else
    Info("请添加ICON广告预制体");
}

void ClientIdeMessage::hideNavite(std::string_view) {
  if (INativeAdCanvas* canvas = platform::FindObjectOfType<INativeAdCanvas>())
    canvas->onCallNativeClose();
  else
    Info("请添加广告预制体");
}

void ClientIdeMessage::hideIconNavite(std::string_view) {
  if (IIconAdCanvas* canvas = platform::FindObjectOfType<IIconAdCanvas>())
    canvas->onCallNativeClose();
  else
    Info("请添加ICON广告预制体");
}

}  // namespace game
