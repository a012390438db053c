#pragma once
// The stand-in host a PC build talks to, playing the phone host's part well
// enough to play and test every flow on the desktop:
//
//   every message       logged ("desktop host: NAME (TEXT)")
//   onChannelInfo       answered with callChannel and the text of host-channel.json
//                       in the data folder (written from assets/host on first run)
//   ADShowVideo,        a short video stand-in over the game: a countdown and a Skip
//   TestADShowVideo     button; watched to the end -> callMsg, skipped -> callFail
//   ADShowAlert         a toast with the text
//   YinSiZhengCeVal     answered with callYSVal and assets/host/privacy.txt
//   onReqOperate        answered with callAcceptOperate when an operation is set
//                       (the app's --host-operate); F9 starts "Lucky bag rain" any time
//   ADShowQuit          its own quit confirmation; Yes quits the game
//   onLogout            a toast
//
// Keys: F9 lucky-bag rain; while a video plays, Escape skips; in the quit
// confirmation, Y or Return quits and N or Escape stays. The pointer works on
// the buttons. The overlays do not hold the game's own input back.
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/host/HostChannel.h"
#include "platform/render/Draw2D.h"

namespace platform {

class HostSystem;
class Engine;

struct DesktopHostSettings {
  std::filesystem::path dataDir;  // empty: nothing written, the defaults answer
  std::string operate;            // answer to every "onReqOperate"; empty: none
  float videoSeconds = 5;
  float toastSeconds = 2.5f;
};

class DesktopHost : public HostChannel {
 public:
  static constexpr std::string_view kChannelFile = "host-channel.json";
  static constexpr std::string_view kLuckyBagRain = "Lucky bag rain";

  explicit DesktopHost(DesktopHostSettings settings = {});
  ~DesktopHost() override;

  // Adds a HostSystem with a desktop host to the engine (after the input system).
  static HostSystem* Install(Engine& engine, DesktopHostSettings settings);

  void Send(std::string_view name, std::string_view text) override;
  void Tick(float realDeltaTime) override;
  void Draw() override;
  std::string_view kind() const override { return "desktop"; }

  // The operation that answers "onReqOperate" (the app's --host-operate).
  void SetOperate(std::string type) { settings_.operate = std::move(type); }
  const std::string& operate() const { return settings_.operate; }

  // What the player can do; keys and the pointer reach these through Tick.
  void SkipVideo();
  void AnswerQuit(bool yes);
  void StartOperate(std::string_view type = kLuckyBagRain);
  // A press at a window pixel (y down); true when an overlay button took it.
  bool Press(Vector2 windowPixel);

  struct Video {
    std::string name;
    std::string placement;
    float remaining = 0;
  };
  struct Toast {
    std::string text;
    float remaining = 0;
  };
  const std::optional<Video>& video() const { return video_; }
  const std::deque<Toast>& toasts() const { return toasts_; }
  bool quitAsked() const { return quitAsked_; }

  // What the two text answers would be now.
  std::string ChannelInfoText() const;
  std::string PrivacyText() const;
  std::filesystem::path channelFile() const;

  // Layout in window pixels, for drawing and for presses.
  PixelRect SkipRect() const;
  PixelRect QuitYesRect() const;
  PixelRect QuitNoRect() const;

 private:
  void ShowToast(std::string text);
  void EnsureChannelFile() const;
  void ReadInput();
  void RegisterOverlay();

  DesktopHostSettings settings_;
  std::optional<Video> video_;
  std::deque<Toast> toasts_;
  bool quitAsked_ = false;
  bool overlayRegistered_ = false;
  std::shared_ptr<DesktopHost*> self_;  // the overlay holds it weakly: it may outlive us
};

}  // namespace platform
