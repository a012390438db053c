/*
 * Drives the rewarded-video button against a scripted host and checks what reaches the store, the
 * host and the audio device. A test presses the button, through its click event or by calling Buy,
 * then has the host answer callMsg for a watched video or callFail for a failed one. SetUp builds
 * the button after the engine, store and economy are in place, and drains the messages sent on the
 * way, so TakeSent in a test starts from an empty list.
 */
#include "host/RewardedVideoBtn.h"

#include <gtest/gtest.h>

#include "HostFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingDevice.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "progression/Upgrades.h"

namespace game {
namespace {

using platform::Prefs;
using platform::SentMessage;

class RewardedVideoBtnTest : public host_test::HostGameTest {
 protected:
  void SetUp() override {
    HostGameTest::SetUp();
    Prefs::OpenInMemory();
    game::Economy e;
    e.gifts.videoButtonCoins = 300;  // the button's worth, from the economy data
    game::Upgrades::SetEconomy(e);
    audio = systems.audio;
    auto* go = platform::GameObject::Create("Reward");
    go->AddComponent<platform::Button>();
    button = go->AddComponent<RewardedVideoBtn>();
    button->rewardedTxt = platform::GameObject::Create("Label")->AddComponent<platform::Text>();
    button->soundRewarded = std::make_shared<platform::AudioClip>(
        "Sounds/Reward", "", platform::AudioFileInfo{.frequency = 1000, .frames = 500});
    Frame();
    TakeSent();
  }
  void TearDown() override {
    Prefs::Close();
    HostGameTest::TearDown();
  }
  // The base SetUp calls this while it creates the systems, so audio must be turned on here for
  // systems.audio to be usable in the rest of SetUp.
  platform::StandardSystemsOptions Services() override {
    platform::StandardSystemsOptions o = HostGameTest::Services();
    o.audio = true;
    return o;
  }
  // Also gives 0 when the device is not a RecordingDevice; the test that expects 1 shows the
  // recorder is really there.
  size_t RewardSounds() {
    auto* rec = dynamic_cast<platform::RecordingDevice*>(&audio->device());
    return rec ? rec->Count(platform::AudioEventKind::PlayOneShot, "Sounds/Reward") : 0;
  }

  platform::AudioSystem* audio = nullptr;
  RewardedVideoBtn* button = nullptr;
};

TEST_F(RewardedVideoBtnTest, AWatchedVideoAddsThreeHundredCoinsWithSoundAndAlert) {
  EXPECT_EQ(button->rewardedTxt->text, "+ 300");
  button->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"TestADShowVideo", "buy"}}));
  Frame();
  EXPECT_FALSE(Prefs::HasKey("Coins")) << "nothing while the video runs";

  Answer("callMsg", "ok");
  EXPECT_EQ(Prefs::GetInt("Coins", -1), 500) << "an absent second balance holds its 200, as it reads everywhere";
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"ADShowAlert", " Unlocked for successfully"}}));
  EXPECT_EQ(RewardSounds(), 1u);
  EXPECT_EQ(Prefs::GetInt("HoltCoins", 0), 0) << "the home balance is not this one";

  // This time the balance is stored, so the sum is 500 + 300.
  button->Buy();
  Answer("callMsg", "ok");
  EXPECT_EQ(Prefs::GetInt("Coins", -1), 800);
}

TEST_F(RewardedVideoBtnTest, AFailedVideoGrantsNothingAndSaysSo) {
  Prefs::SetInt("Coins", 50);
  LanguageManager::mLanguage = Language::Chinese;
  button->Buy();
  // Drops the request to show the video, leaving only the alert for the check below.
  TakeSent();
  Answer("callFail", "closed");
  EXPECT_EQ(Prefs::GetInt("Coins", 0), 50);
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"ADShowAlert", "奖励获取失败"}}));
  EXPECT_EQ(RewardSounds(), 0u);
}

// The button is destroyed between request and answer: the grant, 200 + 300, must not depend on it,
// while the sound goes with it.
TEST_F(RewardedVideoBtnTest, CoinsEarnedAreKeptEvenIfTheButtonWentMeanwhile) {
  button->Buy();
  platform::Destroy(button->gameObject());
  Frame();
  Answer("callMsg", "ok");
  EXPECT_EQ(Prefs::GetInt("Coins", 0), 500);
  EXPECT_EQ(RewardSounds(), 0u);
}

}  // namespace
}  // namespace game
