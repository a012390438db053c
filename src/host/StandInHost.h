#pragma once
// The desktop stand-in for the phone's host app, speaking this game's
// messages: each message the game sends is mapped onto what the engine's
// stand-in can do.
//
//   onChannelInfo       callChannel with the text of host-channel.json in the data
//                       folder (written from assets/host/channel-defaults.json on
//                       first run)
//   ADShowVideo,        the video stand-in: watched to the end -> callMsg ok,
//   TestADShowVideo     skipped -> callFail skipped
//   ADShowAlert,        a toast with the text
//   ADShowTost
//   onLogout, YinSiZhengCe, ADShowMoreExciting
//                       a toast saying what the phone would show
//   YinSiZhengCeVal     callYSVal with assets/host/privacy.txt
//   onReqOperate        callAcceptOperate when an operation is set (the app's
//                       --host-operate); F9 starts "Lucky bag rain" any time.
//                       The operation "native ads" answers with the sample ads
//                       instead (as F10 does any time): callNaviteData with a full
//                       native ad and callIconNaviteData with a mini icon ad, whose
//                       pictures (assets/host/ads/) the stand-in serves itself on
//                       127.0.0.1
//   ADShowQuit          the quit confirmation; Yes quits the game
//
// Every other message is logged and needs no answer.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/host/DesktopHost.h"
#include "platform/net/LoopbackHttpServer.h"

namespace platform {
class Engine;
class HostSystem;
}  // namespace platform

namespace game {

struct StandInHostSettings {
  std::filesystem::path dataDir;  // empty: nothing written, the defaults answer
  std::string operate;            // answer to every "onReqOperate"; empty: none
  float videoSeconds = 5;
  float toastSeconds = 2.5f;
};

class StandInHost : public platform::DesktopHost {
 public:
  static constexpr std::string_view kChannelFile = "host-channel.json";
  static constexpr std::string_view kLuckyBagRain = "Lucky bag rain";
  static constexpr std::string_view kSampleAds = "native ads";  // an --host-operate of the stand-in's own

  explicit StandInHost(StandInHostSettings settings = {});

  // Adds a HostSystem with the stand-in to the engine (after the input system).
  static platform::HostSystem* Install(platform::Engine& engine, StandInHostSettings settings);

  // The operation that answers "onReqOperate" (the app's --host-operate).
  void SetOperate(std::string type) { operate_ = std::move(type); }
  const std::string& operate() const { return operate_; }
  void StartOperate(std::string_view type = kLuckyBagRain);

  // Sends the sample native ad and icon ad (their pictures served over loopback).
  void ShowSampleAds();
  // The two descriptions, with the address of the picture server (started on first use).
  std::string SampleNativeAd();
  std::string SampleIconAd();

  // What the two text answers would be now.
  std::string ChannelInfoText() const;
  std::string PrivacyText() const;
  std::filesystem::path channelFile() const;

 private:
  void EnsureChannelFile() const;
  std::string PictureUrl(std::string_view file);

  std::filesystem::path dataDir_;
  std::string operate_;
  platform::LoopbackHttpServer pictures_;
};

}  // namespace game
