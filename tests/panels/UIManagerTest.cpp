// The panel framework: one live panel per type, the exit that destroys it once,
// panels brought back during their exit, no input while hiding, animations on
// real time, the prize dialog's pictures, and templates that cannot be panels.
#include <gtest/gtest.h>

#include "platform/core/TimeScale.h"
#include "panels/ButtonAnime.h"
#include "panels/PanelFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using game::TipsPanel;
using game::UIManager;
using home_test::BarePanel;
using home_test::MissingPanel;
using home_test::TestPanel;
using home_test::WrongPanel;
using platform::GameObject;
using platform::Handle;

class UIManagerTest : public home_test::PanelTest {};

// Skips objects already marked for destruction, because they can still be listed among the
// children until the frame ends.
int PanelsNamed(platform::Transform* root, std::string_view name) {
  int n = 0;
  for (platform::Transform* child : root->children())
    if (child->gameObject()->name == name && !child->gameObject()->destroyPending()) ++n;
  return n;
}

TEST_F(UIManagerTest, ShownTwiceIsOneInstanceWhoseEntranceDoesNotRestart) {
  TestPanel* first = ui().ShowPanel<TestPanel>();
  ASSERT_NE(first, nullptr);
  // Nine frames into a fade of 0.2 s: alpha is partway, so a restarted entrance would show as a
  // drop in the next comparison.
  RunReal(0.15f);
  const float alpha = first->canvasGroup->alpha();
  EXPECT_GT(alpha, 0.2f);
  EXPECT_LT(alpha, 1.0f);
  EXPECT_EQ(ui().ShowPanel<TestPanel>(), first);
  EXPECT_FLOAT_EQ(first->canvasGroup->alpha(), alpha);  // no second fade from 0
  RunReal(0.5f);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(ui().GetPanel<TestPanel>(), first);
  // The manager's own count and the objects under the canvas are checked separately, since a
  // duplicate could exist in the scene without being registered.
  EXPECT_EQ(ui().panelCount(), 1);
  EXPECT_EQ(PanelsNamed(ui().canvasTrans(), "TestPanel"), 1);
  EXPECT_FLOAT_EQ(first->panelCanvasGroup->alpha(), 1);
  EXPECT_FLOAT_EQ(first->formTransForm->localScale().x, 1);
}

TEST_F(UIManagerTest, HiddenTwiceItGoesOnceWhenTheFirstExitEnds) {
  // Held by handle, because the panel is destroyed during the test and the handle then turns
  // false, where a raw pointer would dangle.
  Handle<TestPanel> panel = ui().ShowPanel<TestPanel>();
  RunReal(0.5f);
  ui().HidePanel<TestPanel>();
  RunReal(0.25f);
  ui().HidePanel<TestPanel>();
  EXPECT_EQ(ui().GetPanel<TestPanel>(), panel.get()) << "registered until its exit ends";
  RunReal(0.3f);  // 0.55 s after the first hide
  EXPECT_FALSE(panel);
  EXPECT_EQ(ui().GetPanel<TestPanel>(), nullptr);
  EXPECT_EQ(platform::Log::Count(UIManager::kDestroyedLog), 1u);
  // Leaves time for a second exit, had the repeated hide started one, to end and log another
  // destruction.
  RunReal(0.5f);
  EXPECT_EQ(platform::Log::Count(UIManager::kDestroyedLog), 1u);
  // Hiding what is not open does nothing; asking again makes a fresh one.
  ui().HidePanel<TestPanel>();
  TestPanel* fresh = ui().ShowPanel<TestPanel>();
  Frame();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->inits, 1);
  EXPECT_FALSE(fresh->isHiding());
}

TEST_F(UIManagerTest, APausedGameStillOpensAndClosesPanelsOnRealTime) {
  // Scale 0 stops game time, so an animation running on it would stay at its first frame; the
  // fixture's TearDown sets the scale back to 1.
  platform::TimeScale::SetRunning(0);
  TestPanel* panel = ui().ShowPanel<TestPanel>();
  GameObject* ok = panel->ok->gameObject();
  RunReal(0.5f);
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 1);
  EXPECT_FLOAT_EQ(panel->formTransForm->localScale().x, 1);
  EXPECT_FLOAT_EQ(ok->transform()->localScale().x, 1) << "the bounce must not stop at nothing";
  EXPECT_NE(ok->GetComponent<game::ButtonAnime>(), nullptr);
  // The press runs the panel's own listener, which hides it, so the exit below is also tested with
  // game time stopped.
  Tap(kMiddle);
  EXPECT_EQ(panel->presses, 1);
  Handle<TestPanel> gone(panel);
  RunReal(0.6f);
  EXPECT_FALSE(gone);
  EXPECT_EQ(ui().GetPanel<TestPanel>(), nullptr);
}

TEST_F(UIManagerTest, ButtonsWithoutTheBounceKeepTheirScaleAndGetNoTouchScaling) {
  // Either condition alone must keep the bounce away: first the flag is off with the button
  // listed, then the flag is on with an empty list.
  for (auto [bounce, listed] : {std::pair{false, true}, std::pair{true, false}}) {
    // Both flags must be set before ShowPanel, because the template reads them while it builds the
    // panel.
    buttonsBounce = bounce;
    listButtons = listed;
    TestPanel* panel = ui().ShowPanel<TestPanel>();
    // 0.9 differs from the 1 at which the entrance bounce ends, so a bounce that ran anyway would
    // be seen.
    panel->ok->transform()->SetLocalScale({0.9f, 0.9f, 1});
    RunReal(0.5f);
    EXPECT_FLOAT_EQ(panel->ok->transform()->localScale().x, 0.9f) << bounce << listed;
    EXPECT_EQ(panel->ok->GetComponent<game::ButtonAnime>(), nullptr) << bounce << listed;
    // Without the reset the second round would get the first round's panel back, built with the
    // old flags.
    UIManager::Reset();
    Frame();
  }
}

TEST_F(UIManagerTest, AHidingPanelTakesNoInputAndLetsTapsThrough) {
  // A button of the screen behind, where the panel's button is.
  int behind = 0;
  platform::CreateBuilt("Screen", [&behind](GameObject& go) {
    go.AddComponent<platform::Canvas>();
    platform::Button* b = ButtonIn(&go, "Behind");
    b->onClick.AddListener([&behind] { ++behind; });
  });
  TestPanel* panel = ui().ShowPanel<TestPanel>();
  panel->formTransForm = nullptr;  // its button stays in place during the exit
  RunReal(0.5f);
  // This tap counts one press and, through the panel's listener, starts the exit examined below.
  Tap(kMiddle);
  ASSERT_EQ(panel->presses, 1);
  EXPECT_EQ(behind, 0) << "the open panel kept the tap";
  EXPECT_TRUE(panel->isHiding());
  EXPECT_FALSE(panel->panelCanvasGroup->interactable);
  EXPECT_FALSE(panel->panelCanvasGroup->blocksRaycasts);
  EXPECT_FALSE(panel->ok->IsInteractable());
  Tap(kMiddle);  // during the exit
  EXPECT_EQ(panel->presses, 1);
  // The same point now reaches the screen's button, because the hiding panel no longer blocks
  // raycasts.
  EXPECT_EQ(behind, 1);
}

TEST_F(UIManagerTest, AskedForDuringItsExitThePanelComesBackWithItsContentAndAction) {
  int first = 0, second = 0;
  ui().ShowPanel<TipsPanel>();
  ui().GetPanel<TipsPanel>()->UpdateContext(TipsPanel::kCoins, 100, [&first] { ++first; });
  RunReal(0.5f);
  ui().HidePanel<TipsPanel>();
  // Still inside the exit, so the panel is registered but its button is already off.
  RunReal(0.2f);
  TipsPanel* tips = ui().GetPanel<TipsPanel>();
  ASSERT_NE(tips, nullptr);
  EXPECT_FALSE(tips->getBtn->IsInteractable());
  EXPECT_EQ(ui().ShowPanel<TipsPanel>(), tips);
  EXPECT_FALSE(tips->isHiding());
  // The caller fills it as usual, right after asking; the prize it replaces
  // counts as taken, so whoever waited for it goes on.
  ui().GetPanel<TipsPanel>()->UpdateContext(TipsPanel::kBrawns, 50, [&second] { ++second; });
  EXPECT_EQ(first, 1) << "the replaced action runs as it is replaced";
  EXPECT_EQ(second, 0);
  RunReal(1.0f);  // well past the end of the exit it had begun
  ASSERT_EQ(ui().GetPanel<TipsPanel>(), tips);
  // No destruction logged means the exit was cancelled, not merely followed by a new panel.
  EXPECT_EQ(platform::Log::Count(UIManager::kDestroyedLog), 0u);
  EXPECT_TRUE(tips->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(tips->canvasGroup->alpha(), 1);
  EXPECT_EQ(tips->countText->text, "50");
  EXPECT_EQ(tips->image->sprite, home_test::kBrawnsPicture);
  Tap(kMiddle);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1) << "the replaced action runs once";
  // The first tap also began the exit, so this one lands on a panel that is closing and must not
  // pay again.
  Tap(kMiddle);
  EXPECT_EQ(second, 1) << "the action runs once";
  RunReal(0.6f);
  EXPECT_EQ(ui().GetPanel<TipsPanel>(), nullptr);
}

TEST_F(UIManagerTest, PrizeTypesPickTheirPictureAndTheDialogAnnouncesItself) {
  TipsPanel* tips = ui().ShowPanel<TipsPanel>();
  EXPECT_EQ(host->Count("ADShowNative"), 1u);
  EXPECT_EQ(host->Last("ADShowNative")->text, "101");
  struct Case {
    int type;
    const char* picture;
  };
  // The order matters: type 3 follows the brawns case, so an unknown type has to set the coins
  // picture again and cannot pass by leaving the old one.
  for (Case c : {Case{TipsPanel::kNothing, home_test::kCoinsPicture}, Case{TipsPanel::kCoins, home_test::kCoinsPicture},
                 Case{TipsPanel::kBrawns, home_test::kBrawnsPicture}, Case{3, home_test::kCoinsPicture},
                 Case{-1, home_test::kCoinsPicture}}) {
    // The count differs from case to case (1203 for type 3, 1199 for -1), so text left from the
    // previous case fails. A null action is accepted.
    tips->UpdateContext(c.type, 1200 + c.type, nullptr);
    EXPECT_EQ(tips->image->sprite, c.picture) << c.type;
    EXPECT_EQ(tips->countText->text, std::to_string(1200 + c.type)) << c.type;
  }
}

// Three ways to fail: no template under the name, a template carrying another panel's component,
// and one with the right component but no content child.
TEST_F(UIManagerTest, TemplatesThatCannotBePanelsAreRefusedWithAMessage) {
  EXPECT_EQ(ui().ShowPanel<MissingPanel>(), nullptr);
  EXPECT_TRUE(platform::Log::Contains("panel MissingPanel: there is no template \"UI/MissingPanel\""));
  EXPECT_EQ(ui().ShowPanel<WrongPanel>(), nullptr);
  EXPECT_TRUE(platform::Log::Contains("the template \"UI/WrongPanel\" has no WrongPanel component"));
  EXPECT_EQ(ui().ShowPanel<BarePanel>(), nullptr);
  EXPECT_TRUE(platform::Log::Contains("panel BarePanel: its template has no content child"));
  // Gives objects built for the refused panels a frame to be destroyed before the canvas children
  // are counted.
  Frame();
  EXPECT_EQ(ui().panelCount(), 0);
  EXPECT_EQ(ui().canvasTrans()->children().size(), 0u);
}

TEST_F(UIManagerTest, PanelsOutliveSceneLoadsAndResetForgetsThem) {
  Handle<TestPanel> panel = ui().ShowPanel<TestPanel>();
  LoadScene("Elsewhere", 7, [](platform::Scene&) { GameObject::Create("thing"); });
  Frame();
  EXPECT_TRUE(panel);
  EXPECT_EQ(ui().GetPanel<TestPanel>(), panel.get());
  // A handle on the canvas shows that Reset removes the root itself, not only the panels under it.
  Handle<platform::Transform> root = ui().canvasTrans();
  UIManager::Reset();
  // The manager forgets the panel at once, while the objects are checked only after the next
  // frame.
  EXPECT_EQ(ui().GetPanel<TestPanel>(), nullptr);
  Frame();
  EXPECT_FALSE(panel);
  EXPECT_FALSE(root);
  EXPECT_NE(ui().ShowPanel<TestPanel>(), nullptr);  // a new root on demand
}

TEST_F(UIManagerTest, TouchedButtonsGrowAndSettleOnRealTime) {
  platform::TimeScale::SetRunning(0);
  TestPanel* panel = ui().ShowPanel<TestPanel>();
  // Lets the entrance finish first, so the scales measured below come from the touch and not from
  // the bounce.
  RunReal(0.5f);
  platform::Transform* ok = panel->ok->transform();
  platform::Input::SimulatePointerDown(kMiddle);
  RunReal(0.4f);
  EXPECT_NEAR(ok->localScale().x, 1.15f, 1e-3f);
  // The pointer moves off the button without being released, so leaving it is enough to bring the
  // scale back to 1.
  platform::Input::SimulatePointerMove({20, 20});
  RunReal(0.4f);
  EXPECT_NEAR(ok->localScale().x, 1.0f, 1e-3f);
}

}  // namespace
