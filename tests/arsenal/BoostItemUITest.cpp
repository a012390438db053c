// The boost arrows: stored items, one running boost at a time, timers on game
// time, the slide-out panel and its auto-close.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arsenal/ArsenalFixture.h"
#include "arsenal/BoostItemUI.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/GlobalValue.h"

namespace {

using game::BoostItemUI;
using game::GlobalValue;
using game::WEAPON_EFFECT;
using platform::GameObject;

// Builds the boost panel by hand on the arsenal battlefield. Each test calls Build first, since
// `boost` is null until then, and then drives the panel through its public methods and simulated
// time.
class BoostItemUITest : public arsenal_test::ArsenalTest {
 protected:
  void Build() {
    std::string error;
    // Both animators share this controller. It has the two flags and a single state with no
    // transitions, so the tests read the flags the panel sets and not a played animation.
    auto controller = platform::AnimatorController::Parse(
        R"({"parameters": [{"name": "show", "type": "bool"}, {"name": "on", "type": "bool"}],
            "states": [{"name": "Idle"}]})",
        "boost", &error);
    ASSERT_TRUE(controller) << error;
    sounds->BTsoundOpen = Clip("Open");
    sounds->BTsoundHide = Clip("Hide");
    sounds->BTsoundUseBoost = Clip("UseBoost");
    // The builder wires the buttons, labels and animators while the object is being made, so the
    // panel is complete before the first frame runs.
    platform::CreateBuilt("Boosts", [&](GameObject& root) {
      boost = root.AddComponent<BoostItemUI>();
      auto child = [&root](const char* name) { return GameObject::Create(name, root.transform()); };
      boost->LA_Button = child("Lightning")->AddComponent<platform::Button>();
      boost->PA_Button = child("Poison")->AddComponent<platform::Button>();
      boost->FA_Button = child("Freeze")->AddComponent<platform::Button>();
      boost->LA_remainTxt = child("LightningCount")->AddComponent<platform::Text>();
      boost->PA_remainTxt = child("PoisonCount")->AddComponent<platform::Text>();
      boost->FA_remainTxt = child("FreezeCount")->AddComponent<platform::Text>();
      boost->timeRemainTxt = child("Remain")->AddComponent<platform::Text>();
      boost->activeIcons = child("ActiveIcons");
      boost->boostItemAnim = child("Panel")->AddComponent<platform::Animator>();
      boost->boostButtonAnim = child("Toggle")->AddComponent<platform::Animator>();
      boost->boostItemAnim->SetController(controller);
      boost->boostButtonAnim->SetController(controller);
    });
    Frame();
  }
  bool PanelOpen() const { return boost->boostItemAnim->GetBool("show"); }

  BoostItemUI* boost = nullptr;
};

// Three rounds of three kinds make nine uses and nine sounds. The refused call at the end takes no
// item, starts nothing and adds no tenth sound.
TEST_F(BoostItemUITest, AFreshPlayerCanUseEachBoostThreeTimes) {
  Build();
  EXPECT_EQ(boost->LA_remainTxt->text, "x3");
  EXPECT_TRUE(boost->LA_Button->interactable());
  // The kinds take turns because a running boost cannot be started again; each call here replaces
  // the one before it.
  for (int round = 0; round < 3; ++round) {
    boost->ActiveLightningArrow();
    Frame();
    boost->ActivePoisonArrow();
    Frame();
    boost->ActiveFrezzeArrow();
    Frame();
  }
  EXPECT_EQ(GlobalValue::ItemLightning(), 0);
  EXPECT_EQ(GlobalValue::ItemPoison(), 0);
  EXPECT_EQ(GlobalValue::ItemFreeze(), 0);
  EXPECT_EQ(boost->FA_remainTxt->text, "x0");
  EXPECT_FALSE(boost->LA_Button->interactable());
  EXPECT_FALSE(boost->PA_Button->interactable());
  EXPECT_FALSE(boost->FA_Button->interactable());  // the running one, and empty besides
  boost->ActiveLightningArrow();  // an empty kind is refused even when called directly
  EXPECT_EQ(GlobalValue::ItemLightning(), 0);
  EXPECT_EQ(boost->currentEffect, WEAPON_EFFECT::FREEZE);
  EXPECT_EQ(Plays("Sounds/UseBoost"), 9u);
}

TEST_F(BoostItemUITest, TheRunningBoostCannotBeStartedAgain) {
  Build();
  boost->ActiveLightningArrow();
  Run(5);
  EXPECT_FALSE(boost->LA_Button->interactable());
  EXPECT_TRUE(boost->PA_Button->interactable());
  EXPECT_TRUE(boost->activeIcons->activeSelf());
  // No frame passes between this reading and the last check, so the two floats can be compared
  // exactly.
  const float left = boost->LA_TimeCounter;
  boost->ActiveLightningArrow();
  EXPECT_EQ(GlobalValue::ItemLightning(), 2);
  EXPECT_EQ(boost->LA_TimeCounter, left);  // its timer runs on
}

// Lightning lasts 25 s and poison 30 s. Poison starts with about 10 s of lightning left, so a
// check after 29.9 s lies well past the point where lightning would have ended.
TEST_F(BoostItemUITest, AnotherBoostEndsTheRunningOneWithoutRefund) {
  Build();
  boost->ActiveLightningArrow();
  Frame();
  // Slightly under 25 s remain after one frame, yet the label reads 25: seconds are rounded up.
  EXPECT_EQ(boost->timeRemainTxt->text, "25");
  Run(15);  // lightning has 10 s left
  boost->ActivePoisonArrow();
  EXPECT_EQ(boost->currentEffect, WEAPON_EFFECT::POISON);
  EXPECT_EQ(GlobalValue::ItemLightning(), 2);
  EXPECT_EQ(GlobalValue::ItemPoison(), 2);
  Run(29.9f);
  EXPECT_EQ(boost->currentEffect, WEAPON_EFFECT::POISON);  // its full 30 s, lightning's end forgotten
  Run(0.2f);
  EXPECT_EQ(boost->currentEffect, WEAPON_EFFECT::NORMAL);
  EXPECT_EQ(boost->timeRemainTxt->text, "1") << "the last second reads 1, never 0";
  // The effect is already back to NORMAL, but the icons and the button are checked one frame
  // later, when the panel has caught up.
  Frame();
  EXPECT_FALSE(boost->activeIcons->activeSelf());
  EXPECT_TRUE(boost->PA_Button->interactable());
}

// Freeze lasts 30 s: 10 s of play leave 20, the 60 s at time scale 0 take nothing off, and another
// 20.1 s pass the end.
TEST_F(BoostItemUITest, TimersStandStillWhileTheGameIsPaused) {
  Build();
  boost->ActiveFrezzeArrow();
  Run(10);
  platform::TimeScale::SetRunning(0);
  Run(60);
  EXPECT_EQ(boost->currentEffect, WEAPON_EFFECT::FREEZE);
  EXPECT_EQ(boost->timeRemainTxt->text, "20");
  platform::TimeScale::SetRunning(1);
  Run(20.1f);
  EXPECT_EQ(boost->currentEffect, WEAPON_EFFECT::NORMAL);
}

// The panel stays open for 3 s. Opened at 0 s and used at 2 s, it closes at 5 s and not at 3 s:
// still open at 4.9 s, shut at 5.1 s.
TEST_F(BoostItemUITest, ThePanelClosesAfterTheLaterOfOpeningAndLastUse) {
  Build();
  boost->BoostItem();
  EXPECT_TRUE(PanelOpen());
  EXPECT_TRUE(boost->boostButtonAnim->GetBool("on"));
  Run(2);
  boost->ActivePoisonArrow();
  Run(2.9f);
  EXPECT_TRUE(PanelOpen());  // 4.9 s after opening, 2.9 after the use
  Run(0.2f);
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(boost->boostButtonAnim->GetBool("on"));
  EXPECT_EQ(boost->currentEffect, WEAPON_EFFECT::POISON);  // closing the panel leaves the boost running

  // Now the opening is later than the last use, so the 3 s count from the opening: open after 2.9
  // s, shut after 3.1 s.
  boost->BoostItem();
  Run(2.9f);
  EXPECT_TRUE(PanelOpen());
  Run(0.2f);
  EXPECT_FALSE(PanelOpen());
}

// Two presses give two ad moments. The direct HideBoostPanel call adds a second hide sound but no
// ad moment, because it is not a press of the toggle.
TEST_F(BoostItemUITest, EveryPressOfTheToggleIsAnAdMoment) {
  Build();
  boost->BoostItem();
  EXPECT_TRUE(PanelOpen());
  boost->BoostItem();
  EXPECT_FALSE(PanelOpen());
  boost->HideBoostPanel();  // closing a closed panel still sounds
  EXPECT_EQ(AdMoments("108"), 2u);
  EXPECT_EQ(Plays("Sounds/Open"), 1u);
  EXPECT_EQ(Plays("Sounds/Hide"), 2u);
}

}  // namespace
