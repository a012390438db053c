// Floating labels: placed where the camera shows their world point and kept
// there while the camera moves, risen, faded and switched off by the label
// template's own animation, then handed out again by the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/BattleFixture.h"
#include "enemies/AnimDisableAuto.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// Follows labels from the call that shows them to their return to the pool. Most tests use the
// fixture's own label template through the static Show; the animation test puts its own template
// into the manager and plays this controller on it. The Float clip here raises the child named
// Text by 40 and fades its alpha from 1 to 0 within 0.8 s, so the child built by that template
// must carry this name. A label keeps a world point in currentPos, and its screen position is
// worked out from that through the camera.
constexpr const char* kFloat = R"({
  "parameters": [],
  "entry": "Float",
  "clips": [{"name": "Float", "length": 0.8, "tracks": [
    {"path": "Text", "property": "position", "keys": [[0, [0, 0]], [0.8, [0, 40]]]},
    {"path": "Text", "property": "alpha", "keys": [[0, 1], [0.8, 0]]}]}],
  "states": [{"name": "Float", "clip": "Float"}],
  "transitions": []
})";

class FloatingTextTest : public battle_test::BattleTest {};

TEST_F(FloatingTextTest, LabelsStayOverTheirWorldPointWhileTheCameraMoves) {
  camera->transform()->SetPosition({0, 0, -10});
  // The offset is added to the world point, {1, 1} + {0, 2} = {1, 3}, and a size of -1 selects the
  // default of 18.
  game::FloatingTextManager::Show("12", {0, 2}, platform::Color::Yellow(), {1, 1}, -1);
  game::FloatingText* label = Label(0);
  ASSERT_TRUE(label->gameObject()->activeSelf());
  EXPECT_EQ(label->floatingText->text, "12");
  EXPECT_EQ(label->floatingText->fontSize, 18);
  EXPECT_EQ(label->currentPos, (Vector2{1, 3}));
  // The expected place comes from the camera itself, so the test holds for whatever view the
  // fixture sets up. The label's depth stays 0.
  const platform::Vector3 onScreen = camera->WorldToScreenPoint({1, 3, 0});
  EXPECT_EQ(label->transform()->position(), (platform::Vector3{onScreen.x, onScreen.y, 0}));
  camera->transform()->SetPosition({0, 2, -10});
  // The label is placed anew during the frame, so moving the camera alone would not shift it yet.
  Frame();
  const platform::Vector3 moved = camera->WorldToScreenPoint({1, 3, 0});
  // Makes sure the camera move really changed the screen point; otherwise the next check would
  // also pass for a label that stood still.
  EXPECT_NE(moved.y, onScreen.y);
  EXPECT_EQ(label->transform()->position(), (platform::Vector3{moved.x, moved.y, 0}));
  game::FloatingTextManager::Show("CRIT!", {}, platform::Color::Red(), {0, 0}, 30);
  EXPECT_EQ(Label(1)->floatingText->fontSize, 30);
}

// Quick hits on one point stack up, alternating sides, each label clear of the
// others; far apart they do not; once the stack has risen away the next label
// starts at the point again.
TEST_F(FloatingTextTest, LabelsNearALabelStillRisingStackAboveIt) {
  using game::FloatingTextManager;
  // No time runs between the calls, so the first label is still rising when the others arrive and
  // they move to steps 1 and 2 of the stack.
  for (int i = 0; i < 3; ++i) FloatingTextManager::Show(std::to_string(10 + i), {0, 1}, platform::Color::Red(), {2, 0});
  FloatingTextManager::Show("far", {}, platform::Color::Red(), {-3, 0});
  EXPECT_EQ(Label(0)->currentPos, (Vector2{2, 1}));
  EXPECT_EQ(Label(1)->currentPos, (Vector2{2, 1}) + FloatingTextManager::StackShift(1));
  EXPECT_EQ(Label(2)->currentPos, (Vector2{2, 1}) + FloatingTextManager::StackShift(2));
  EXPECT_EQ(Label(3)->currentPos, (Vector2{-3, 0}));
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b) {
      const Vector2 d = Label(a)->currentPos - Label(b)->currentPos;
      // Compares each pair, not just neighbours. The factor 0.99 leaves room for rounding.
      EXPECT_GE(std::abs(d.y), FloatingTextManager::kStackStep * 0.99f) << a << " and " << b;
    }
  EXPECT_NE(Label(1)->currentPos.x, Label(2)->currentPos.x) << "the stack leans both ways";
  Run(FloatingTextManager::kStackSeconds + 0.1f);
  FloatingTextManager::Show("later", {0, 1}, platform::Color::Red(), {2, 0});
  EXPECT_EQ(Label(4)->currentPos, (Vector2{2, 1}));
}

TEST_F(FloatingTextTest, TheTemplatesAnimationRaisesFadesAndReturnsTheLabel) {
  // The other tests here run without this system; this one needs it to play the clip.
  platform::AnimationSystem::Install(*engine);
  std::string error;
  auto controller = platform::AnimatorController::Parse(kFloat, "floating-text", &error);
  ASSERT_TRUE(controller) << error;
  // The controller is captured by value, because the template builds its copies later, during the
  // preload.
  const platform::Template* animated = platform::Templates::Register("UI/AnimatedText", [controller](GameObject& go) {
    GameObject* text = GameObject::Create("Text", go.transform());
    text->AddComponent<platform::SpriteRenderer>();  // no picture: the fade's colour channel
    go.AddComponent<game::FloatingText>()->floatingText = text->AddComponent<platform::Text>();
    go.AddComponent<platform::Animator>()->SetController(controller);
    // Names the clip whose end switches the label off, so it must match the clip name in kFloat.
    go.AddComponent<game::AnimDisableAuto>()->clipName = "Float";
  });
  // Two copies make the reuse predictable: "5" takes the first, "6" the second, and "7" comes
  // round to the first again.
  game::SpawnSystemHelper::PreloadObject(animated, 2);
  texts->FloatingText = animated;
  texts->ShowText("5", {}, platform::Color::Yellow(), {0, 0}, -1);
  GameObject* label = pool->instantiatedObjects.at(animated)[0].get();
  platform::Text* text = label->GetComponent<game::FloatingText>()->floatingText.get();
  // Half of the 0.8 s clip: 20 of the 40 units risen and alpha down to 0.5.
  Run(0.4f);
  EXPECT_NEAR(text->transform()->localPosition().y, 20, 1.5f) << "rising";
  EXPECT_NEAR(text->color.a, 0.5f, 0.05f) << "fading";
  EXPECT_EQ(text->color.r, 1) << "the colour it was given stays";
  // 0.85 s in total, just past the end of the clip.
  Run(0.45f);
  EXPECT_FALSE(label->activeSelf()) << "back in the pool";
  // Handed out again, it starts from the bottom, fully visible.
  texts->ShowText("6", {}, platform::Color::Yellow(), {0, 0}, -1);
  texts->ShowText("7", {}, platform::Color::Yellow(), {0, 0}, -1);
  // The frame lets the restarted clip write its first values over the faded ones left from the
  // last showing.
  Frame();
  EXPECT_TRUE(label->activeSelf());
  EXPECT_EQ(text->text, "7");
  EXPECT_GT(text->color.a, 0.9f);
}

TEST_F(FloatingTextTest, AManagerWithoutALabelTemplateSaysSo) {
  texts->FloatingText = nullptr;
  texts->ShowText("1", {}, platform::Color::Red(), {0, 0}, -1);
  EXPECT_TRUE(platform::Log::Contains("Need place FloatingText to GameManage object"));
}

}  // namespace
