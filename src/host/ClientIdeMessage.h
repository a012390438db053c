#pragma once
// The receiver of the host's answers: one object that lives from the first
// scene to the end of the run, named so the host can address it. It keeps the
// single pending rewarded-video answer, the queue of channel-information
// listeners (oldest first: one answer serves one listener), the single pending
// privacy-text answer and the last channel information received, and passes
// host-started operations and native ads on.
#include <deque>
#include <string>
#include <string_view>

#include "host/ChannelObj.h"
#include "host/HostCallbacks.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/host/HostJson.h"
#include "platform/host/HostMessageTarget.h"

namespace game {

class ClientIdeMessage : public platform::Component, public platform::HostMessageTarget {
 public:
  // The object name the host sends its answers to.
  static constexpr std::string_view kObjectName = "ClientIdeMessage";
  // Channel information is a flat record: anything bigger or deeper is not it.
  static constexpr platform::JsonLimits kChannelJsonLimits{64 * 1024, 4};

  // The one live receiver (reads as none once it is gone).
  static inline platform::Handle<ClientIdeMessage> Instance;

  // Makes the receiver object; call it in the first scene, before anything asks the host.
  static ClientIdeMessage* Create();
  // The first live receiver of the loaded scenes, or null.
  static ClientIdeMessage* Find();

  BoolCallback Action;                  // the pending rewarded-video answer
  std::deque<ChannelCallback> ActionCh;  // channel-information listeners, oldest first
  StringCallback ActionString;           // the pending privacy-text answer

  Channel initChannel = Channel::Null;
  std::string mail;
  bool showMail = false;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showAdIcon = false;
  bool showLogout = false;
  bool showExit = false;
  Platform platform = Platform::Null;

  // Host callbacks, by the names the host calls them.
  void callMsg(std::string_view text);
  void callFail(std::string_view text);
  void callChannel(std::string_view info);
  void callYSVal(std::string_view text);
  void abMask(std::string_view text);
  void callAcceptOperate(std::string_view type);
  void callNaviteData(std::string_view ad);
  void callIconNaviteData(std::string_view ad);
  void IconSetActive(std::string_view text);
  void hideNavite(std::string_view text);
  void hideIconNavite(std::string_view text);

  void OnHostMessage(std::string_view method, std::string_view text) override;

  // The cached channel information as a record.
  ChannelObj CachedChannel() const;

 protected:
  void Awake() override;
};

}  // namespace game
