/*
 * Fades a panel's group and image with the time scale at zero, then steps frames to show that both
 * still advance, land on their targets, and are dropped once the panel is destroyed.
 */
#include "platform/ui/UITween.h"

#include "UIFixture.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"

using namespace platform;
using ui_test::UITest;

namespace {

class UITweenTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    engine->AddSystem<AnimationSystem>();
  }
};

TEST_F(UITweenTest, PanelFadesRunOnRealTimeWhilePausedAndStopWithTheirTarget) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeElement(canvas->transform(), "Panel", {640, 360}, {400, 300});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  auto* image = panel->AddComponent<Image>();
  TimeScale::SetRunning(0);

  bool done = false;
  Fade(group, 1, 0.3f).SetUpdate(true).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Fade(image, 0.25f, 0.3f).SetUpdate(true).SetEase(Ease::Linear);
  Run(0.15f);
  EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
  // Half of the 0.3 s has run: the image is half way from 1 to 0.25, so 1 - 0.375 = 0.625.
  EXPECT_NEAR(image->color.a, 0.625f, 0.02f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  EXPECT_TRUE(done);

  // This callback would turn done back to false, so finding it still true after the fade's full
  // second shows it never ran.
  Fade(group, 0, 1).SetUpdate(true).OnComplete([&] { done = false; });
  Run(0.2f);
  Destroy(panel);
  Run(1.5f);
  EXPECT_TRUE(done) << "a fade whose panel is gone ends without its callback";
  TimeScale::SetRunning(1);
}

}  // namespace
