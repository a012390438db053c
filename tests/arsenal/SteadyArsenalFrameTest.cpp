// A battle with the whole arsenal at work allocates nothing per frame once
// warm: the crossbow and a soldier shooting pooled missiles with critical
// labels, a boost timer, the fuel gauge, the manual aim and the camera glide.
#include <gtest/gtest.h>

#include "arsenal/AddAndUpgradePlayer.h"
#include "arsenal/ArrowProjectile.h"
#include "arsenal/ArsenalFixture.h"
#include "arsenal/BoostItemUI.h"
#include "arsenal/CameraController.h"
#include "arsenal/CrossbowController.h"
#include "arsenal/CrossbowShootPointBtn.h"
#include "arsenal/FuelBarController.h"
#include "arsenal/GetTouchListener.h"
#include "arsenal/SoldierController.h"
#include "enemies/SimpleProjectile.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"

namespace {

using arsenal_test::kEnemyLayer;
using arsenal_test::kEnemyMask;
using platform::GameObject;

// Takes hits and counts them, keeping nothing.
class Wall : public platform::Component, public game::ICanTakeDamage {
 public:
  int hits = 0;
  // Runs inside the counted frames, so it must not allocate. The fixture's Dummy keeps a list of
  // its hits, and the growth of that list would be counted against the arsenal.
  void TakeDamage(float, platform::Vector2, platform::Vector2, GameObject*, game::BODYPART, game::WeaponEffect*,
                  game::WEAPON_EFFECT) override {
    ++hits;
  }
};

class SteadyArsenalFrameTest : public arsenal_test::ArsenalTest {};

// Runs the same busy schedule twice, first to let pools and buffers reach their full size and then
// with the allocation counter read before and after. Whatever grows only on first use has to
// happen in the first half.
TEST_F(SteadyArsenalFrameTest, TheArsenalAllocatesNothingPerFrame) {
  const platform::Template* arrow = platform::Templates::Register("Arsenal/Arrow", [](GameObject& go) {
    go.AddComponent<game::ArrowProjectile>()->LayerCollision = kEnemyMask;
  });
  const platform::Template* bullet = platform::Templates::Register("Arsenal/Bullet", [](GameObject& go) {
    go.AddComponent<game::SimpleProjectile>()->LayerCollision = kEnemyMask;
  });
  game::SpawnSystemHelper::PreloadObject(arrow, 8);
  game::SpawnSystemHelper::PreloadObject(bullet, 8);

  GameObject* target = GameObject::Create("Target");
  // Both weapons look for targets through kEnemyMask, and the missiles collide through it too. On
  // another layer the wall would never be hit.
  target->layer = kEnemyLayer;
  target->transform()->SetPosition({0, 1, 0});
  target->AddComponent<platform::CircleCollider2D>(0.5f);
  Wall* wall = target->AddComponent<Wall>();

  auto* crossbow = GameObject::Create("Crossbow")->AddComponent<game::CrossbowController>();
  crossbow->transform()->SetPosition({0, -4, 0});
  crossbow->layerAsTarget = kEnemyMask;
  crossbow->normalArrow = arrow;
  // The two weapons fire at different rates, so their shots do not keep falling on the same
  // frames.
  crossbow->shootingRate = 0.3f;
  auto* soldier = GameObject::Create("Soldier")->AddComponent<game::SoldierController>();
  soldier->transform()->SetPosition({2, -4, 0});
  soldier->layerAsTarget = kEnemyMask;
  soldier->bullet = bullet;
  soldier->shootingRate = 0.4f;

  auto* boost = GameObject::Create("Boosts")->AddComponent<game::BoostItemUI>();
  boost->timeRemainTxt = GameObject::Create("Remain")->AddComponent<platform::Text>();
  platform::CreateBuilt("FuelBar", [](GameObject& root) {
    auto* fuel = root.AddComponent<game::FuelBarController>();
    fuel->fuelBarSlider = GameObject::Create("Gauge", root.transform())->AddComponent<platform::Slider>();
    fuel->fuelBarTxt = GameObject::Create("Fuel", root.transform())->AddComponent<platform::Text>();
    fuel->grenadeFillImage = GameObject::Create("Lock", root.transform())->AddComponent<platform::Image>();
  });
  auto* point = GameObject::Create("ShootPoint")->AddComponent<game::CrossbowShootPointBtn>();
  point->percentImg = GameObject::Create("Percent")->AddComponent<platform::Image>();
  camera->gameObject()->AddComponent<game::CameraController>();
  GameObject::Create("Touch")->AddComponent<game::GetTouchListener>();

  int frame = 0;
  // The frame number runs on from the warm-up into the measured part. As 360 is a multiple of both
  // 90 and 45, each part has the same events: 4 grenade uses with a new aiming point and 8
  // presses. The press of frame 360 is released on frame 365, inside the measured part.
  auto arsenalFrame = [&] {
    ++frame;
    if (frame % 90 == 0) {
      game::FuelBarController::Instance()->UseGrenade();
      PointerAt({0, 1});
      point->SetPoint();
    }
    // The pointer stays down for five frames, long enough for a drag to be handled on several of
    // them. A frame that is a multiple of 90 sets the aiming point first and then presses too.
    if (frame % 45 == 0) {
      platform::Input::SimulatePointerDown(ScreenOf({1, 0}));  // a touch and a camera drag
    } else if (frame % 45 == 5) {
      platform::Input::SimulatePointerUp();
    }
    Frame();
  };
  boost->ActivePoisonArrow();  // 30 s: it runs through the whole test
  // Warm: every label placed on the HUD once, pools cycled, routine frames and query buffers grown.
  for (int i = 0; i < kLabels; ++i) texts->ShowText("warm", {0, 0}, platform::Color::White(), {0, 0}, -1);
  for (int i = 0; i < 360; ++i) arsenalFrame();
  // Hits of the warm-up are left out, so the later check counts only those of the measured frames.
  const int hitsBefore = wall->hits;
  const long before = testing_support::AllocationCount();
  for (int i = 0; i < 360; ++i) arsenalFrame();
  // The limit is exactly zero: a single allocation in any of the 360 frames fails the test.
  EXPECT_EQ(testing_support::AllocationCount() - before, 0);
  EXPECT_GT(wall->hits - hitsBefore, 10);  // the arsenal was busy meanwhile
  EXPECT_EQ(boost->currentEffect, game::WEAPON_EFFECT::POISON);
}

}  // namespace
