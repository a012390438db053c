#pragma once
// The stand-in host a PC build talks to, in place of the phone's host app. It
// knows no message of any game: a game gives it rules, one per message name,
// that use what the stand-in can do:
//
//   every message   logged ("desktop host: NAME (TEXT)"), then its rule runs
//   ShowVideo       a short video stand-in over the game: a countdown and a Skip
//                   button; watched to the end or skipped, each answers with the
//                   callback the request named
//   ShowToast       a toast with a text (a few seconds, the newest few kept)
//   AskQuit         a quit confirmation; Yes quits the game
//   Answer          a named callback with a text, to the reply target
//   OnKey           something to do when a key goes down, at any time
//
// Keys of its own: while a video plays, Escape skips; in the quit confirmation,
// Y or Return quits and N or Escape stays. The pointer works on the buttons.
// The overlays do not hold the game's own input back, except the back key
// (holdsBackKey): Escape that skips a video must not also pause the battle.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/host/HostChannel.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Draw2D.h"

namespace platform {

// A callback and its text, as the host would post it to the game.
struct HostAnswer {
  std::string callback;
  std::string text;
};

// What the overlays say; a game puts its own words here.
struct DesktopHostLabels {
  std::string video = "Video";  // title over a video's countdown
  std::string skip = "Skip";
  std::string quitQuestion = "Quit?";
  std::string yes = "Yes";
  std::string no = "No";
};

struct DesktopHostSettings {
  float videoSeconds = 5;
  float toastSeconds = 2.5f;
  // Where toasts stack: from this share of the window's height downwards
  // (the newest on top), or, when negative, upwards from near the bottom.
  float toastFromTop = -1;
  DesktopHostLabels labels;
};

class DesktopHost : public HostChannel {
 public:
  using Rule = std::function<void(std::string_view text)>;
  using KeyAction = std::function<void()>;

  explicit DesktopHost(DesktopHostSettings settings = {});
  ~DesktopHost() override;

  // What a message does besides being logged; a later rule for the same name
  // replaces the earlier one. A message without a rule is only logged.
  void On(std::string_view name, Rule rule);
  // What a key does when it goes down, at any time (before the overlays' own keys).
  void OnKey(KeyCode key, KeyAction action);

  void Send(std::string_view name, std::string_view text) override;
  void Tick(float realDeltaTime) override;
  void Draw() override;
  std::string_view kind() const override { return "desktop"; }
  bool holdsBackKey() const override { return backKeyHeld_ || quitAsked_ || video_.has_value(); }

  // ---- what rules can do ----
  struct VideoRequest {
    std::string name;       // shown under the title (the request's message name)
    std::string placement;  // what the video is for, shown and logged
    HostAnswer watched;     // posted when the countdown ends
    HostAnswer skipped;     // posted when the player skips
  };
  // A new request takes the place of one still playing, as on the phone.
  void ShowVideo(VideoRequest request);
  void ShowToast(std::string text);
  void AskQuit();
  // Posts a callback to the reply target (Host::Reply).
  void Answer(std::string_view callback, std::string_view text);

  // ---- what the player can do; keys and the pointer reach these through Tick ----
  void SkipVideo();
  void AnswerQuit(bool yes);
  // A press at a window pixel (y down); true when an overlay button took it.
  bool Press(Vector2 windowPixel);

  struct Video {
    std::string name;
    std::string placement;
    float remaining = 0;
    HostAnswer watched, skipped;
  };
  struct Toast {
    std::string text;
    float remaining = 0;
  };
  const std::optional<Video>& video() const { return video_; }
  const std::deque<Toast>& toasts() const { return toasts_; }
  bool quitAsked() const { return quitAsked_; }
  const DesktopHostSettings& settings() const { return settings_; }

  // Layout in window pixels, for drawing and for presses.
  PixelRect SkipRect() const;
  PixelRect QuitYesRect() const;
  PixelRect QuitNoRect() const;

 private:
  void ReadInput();
  void RegisterOverlay();

  DesktopHostSettings settings_;
  std::map<std::string, Rule, std::less<>> rules_;
  std::vector<std::pair<KeyCode, KeyAction>> keys_;
  std::optional<Video> video_;
  std::deque<Toast> toasts_;
  bool quitAsked_ = false;
  bool backKeyHeld_ = false;  // an overlay was open when this frame's keys were read
  bool overlayRegistered_ = false;
  std::shared_ptr<DesktopHost*> self_;  // the overlay holds it weakly: it may outlive us
};

}  // namespace platform
