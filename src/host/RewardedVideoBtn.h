#pragma once
// The reward button: a watched video is worth coins (300, the economy data's
// videoButtonCoins) in the second coin store (the legacy one under "Coins", not the home screen's balance). The
// host bridge sits below the Wallet, so it adds to the key itself, reading an
// absent key as 0 as it always has.
#include <functional>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace game {

class RewardedVideoBtn : public platform::Component {
 public:
  static int Reward();

  // How the reward sound is played; the sound service may take it over. By
  // default a one-shot on an audio source of the button's own object.
  // Defined in RewardedVideoBtn.cpp, beside the game's reset of it.
  static std::function<void(const platform::AudioClipRef&, platform::Component&)> playSfx;

  platform::AudioClipRef soundRewarded;
  platform::Handle<platform::Text> rewardedTxt;

  // Asks for the video; the reward comes only with a video watched to the end.
  void Buy();

 protected:
  void Start() override;
};

}  // namespace game
