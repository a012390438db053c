#include "host/RewardedVideoBtn.h"

#include <string>

#include "host/AdShow.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resets.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "progression/Upgrades.h"
#include "progression/Wallet.h"

namespace game {

std::function<void(const platform::AudioClipRef&, platform::Component&)> RewardedVideoBtn::playSfx;

int RewardedVideoBtn::Reward() { return Upgrades::Prices().gifts.videoButtonCoins; }

void RewardedVideoBtn::Start() {
  if (rewardedTxt) rewardedTxt->text = "+ " + std::to_string(Reward());
  if (auto* button = GetComponent<platform::Button>()) {
    platform::Handle<RewardedVideoBtn> self(this);
    button->onClick.AddListener([self] {
      if (self) self->Buy();
    });
  }
}

void RewardedVideoBtn::Buy() {
  platform::Handle<RewardedVideoBtn> self(this);
  AdShow::RewardedVideo(VideoPlacement::buy, [self](bool watched) {
    if (!watched) {
      AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
      return;
    }
    // The player watched the video: the coins are theirs even if the button
    // has gone meanwhile; only its sound goes with it.
    AdShow::AdAlert("解锁成功", " Unlocked for successfully");
    // Into the second balance, read as everywhere else (200 before anything
    // is stored), so a first video adds to the coins the player was shown.
    Wallet::Earn(Currency::SavedCoins, Reward());
    if (!self || !self->soundRewarded) return;
    if (playSfx) {
      playSfx(self->soundRewarded, *self);
      return;
    }
    auto* source = self->GetComponent<platform::AudioSource>();
    if (!source) {
      source = self->gameObject()->AddComponent<platform::AudioSource>();
      source->playOnAwake = false;
    }
    source->PlayOneShot(self->soundRewarded);
  });
}

namespace {
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "reward sound", [] { RewardedVideoBtn::playSfx = nullptr; });
}  // namespace

}  // namespace game
