/*
 * Plays a battle by queueing pointer gestures and feeding them to the input one step a frame.
 * While a gesture is under way no decision is made; once the queue is empty, a timer lets Think
 * run every thinkInterval seconds. Think gathers the living enemies and tries its actions in a
 * fixed order, stopping at the first that queues a gesture, so two gestures never mix. Gesture
 * points are functions evaluated when their step runs, and they hold handles or plain values,
 * never raw enemy or slot pointers, because objects may go away in between. Spending is not
 * recorded when a slot is tapped but read back from the slots' levels.
 */
#include "content/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "arsenal/BoostItemUI.h"
#include "arsenal/CameraController.h"
#include "arsenal/CrossbowController.h"
#include "arsenal/CrossbowShootPointBtn.h"
#include "arsenal/FuelBarController.h"
#include "battle/GameManager.h"
#include "battle/LevelEnemyManager.h"
#include "content/ArsenalTemplates.h"
#include "content/BattleField.h"
#include "content/BattleScene.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/SmartEnemyGrounded.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "progression/GlobalValue.h"
#include "progression/Wallet.h"

namespace game {

using platform::Vector2;

namespace {

// Leads are fixed guesses at the flight time and do not depend on how far the throw goes.
constexpr float kGrenadeLead = 0.45f;  // seconds an enemy walks while a grenade flies
constexpr float kFlameLead = 0.4f;

// Without a main camera the world point comes back unchanged.
Vector2 ScreenOf(Vector2 world) {
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return world;
  const platform::Vector3 p = cam->WorldToScreenPoint({world.x, world.y, 0});
  return {p.x, p.y};
}

bool OnScreen(Vector2 p, float margin = 8) {
  return p.x >= margin && p.y >= margin && p.x <= static_cast<float>(platform::Screen::width()) - margin &&
         p.y <= static_cast<float>(platform::Screen::height()) - margin;
}

// The middle of an interface element, in screen pixels.
Vector2 CentreOf(const platform::GameObject* go) {
  // A missing object gives the origin, and an object without a rectangle gives its transform
  // position as it stands. Otherwise corners 0 and 2 are opposite each other, so their average is
  // the middle.
  if (!go) return {};
  auto* rect = go->GetComponent<platform::RectTransform>();
  if (!rect) return go->transform()->position();
  Vector2 c[4];
  rect->GetWorldCorners(c);
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// What the pointer would hit at a screen point is the object itself (nothing of
// the interface lies over it).
bool ReachesField(Vector2 screen, const platform::RectTransform* touchArea) {
  // With no event system nothing can cover the field, so the point counts as reachable. With one,
  // a missing touch area makes the answer false.
  platform::EventSystem* events = platform::EventSystem::current();
  if (!events) return true;
  platform::GameObject* top = events->RaycastTop(screen);
  return touchArea && top == touchArea->gameObject();
}

Vector2 Ahead(const SmartEnemyGrounded* e, float seconds) {
  const platform::Vector3 p = e->transform()->position();
  // A frozen enemy can still be in the WALK state, so the effect is checked too; it is aimed at
  // where it stands.
  const bool walking = e->enemyState == ENEMYSTATE::WALK && e->enemyEffect != ENEMYEFFECT::FREEZE;
  // Walkers stop at the wall; leading them past it would miss.
  float y = walking ? p.y - e->moveSpeed * seconds : p.y;
  // The lead stops 1.4 above the wall top. The min in the return keeps an enemy already below that
  // line at its own height: with the line at 3, an enemy at 2 stays at 2 instead of being moved
  // up.
  y = std::max(y, BattleField::kWallTop + 1.4f);
  return {p.x, std::min(p.y, y)};
}

}  // namespace

void AutoPlayer::Update() {
  // Runs on every frame, even in the middle of a gesture, so coinsSpent is up to date before
  // TryHire works out its budget.
  CountSpending();
  // A gesture under way goes on one step a frame: each step fed now belongs to the next frame.
  if (next_ < gestures_.size()) {
    const Gesture& g = gestures_[next_++];
    // The point is worked out now rather than when the gesture was queued, so it follows a camera
    // that has moved since.
    const Vector2 at = g.at();
    switch (g.step) {
      case Step::Down: platform::Input::SimulatePointerDown(at); break;
      case Step::Move: platform::Input::SimulatePointerMove(at); break;
      case Step::Up: platform::Input::SimulatePointerUp(at); break;
    }
    // The queue is emptied only after its last step has been sent; g refers into it and must not
    // be used past this point.
    if (next_ == gestures_.size()) {
      gestures_.clear();
      next_ = 0;
    }
    // Returning here also holds the think timer still, so gesture frames do not count towards the
    // next decision.
    return;
  }
  thinkTimer_ -= platform::Time::deltaTime();
  if (thinkTimer_ > 0) return;
  // Reset before the state check, so outside play the game state is polled once per interval, not
  // every frame.
  thinkTimer_ = thinkInterval;
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->State() != GameState::Playing) return;
  Think();
}

void AutoPlayer::CountSpending() {
  BattleSceneIndex* index = BattleSceneIndex::Instance();
  if (!index) return;
  // New entries start at -1, the level of an empty slot, so the first soldier counts as a step up.
  slotLevels_.resize(index->slots.size(), -1);
  for (size_t i = 0; i < index->slots.size(); ++i) {
    AddAndUpgradePlayer* slot = index->slots[i].get();
    if (!slot) continue;
    // Walks up one level at a time so that no price is skipped: a slot going from -1 to 1 adds
    // prices[0] and prices[1] and counts two hires. A tap that bought nothing leaves the level
    // alone and costs nothing here.
    while (slotLevels_[i] < slot->currentPlayer) {
      ++slotLevels_[i];
      const size_t k = static_cast<size_t>(slotLevels_[i]);
      if (k < slot->prices.size()) coinsSpent += slot->prices[k];
      ++hires;
    }
  }
}

void AutoPlayer::Think() {
  // These raw pointers are good for this call only; the actions may read them but must not capture
  // them in a gesture.
  std::vector<SmartEnemyGrounded*> enemies;
  if (LevelEnemyManager* spawner = LevelEnemyManager::Instance())
    for (auto& h : spawner->listEnemySpawned)
      if (platform::GameObject* go = h.get(); go && go->activeInHierarchy())
        if (auto* e = go->GetComponent<SmartEnemyGrounded>(); e && !e->isDead()) enemies.push_back(e);
  // The order is the priority: soldiers, boost, grenade, flame, camera, then aiming. An action
  // that returns false has queued nothing, so the next may try.
  if (hireSoldiers && TryHire()) return;
  if (useBoosts && TryBoost()) return;
  if (useThrows && TryGrenade(enemies)) return;
  if (useThrows && TryFlame(enemies)) return;
  if (TryRecentre()) return;
  if (aimByHand) TryAim(enemies);
}

// Down and up go out on separate frames, and the point is evaluated once for each.
void AutoPlayer::Tap(std::function<Vector2()> at) {
  gestures_.push_back({Step::Down, at});
  gestures_.push_back({Step::Up, at});
  ++taps;
}

void AutoPlayer::Drag(std::function<Vector2()> from, std::function<Vector2()> to, int steps) {
  gestures_.push_back({Step::Down, from});
  for (int i = 1; i <= steps; ++i) {
    // With 4 steps the moves land at 0.25, 0.5, 0.75 and 1 of the way. Counting the press, the
    // repeated last move and the release, a drag takes steps + 3 frames, here 7.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    gestures_.push_back({Step::Move, [from, to, t] {
                           const Vector2 a = from(), b = to();
                           return a + (b - a) * t;
                         }});
  }
  gestures_.push_back({Step::Move, to});  // the marker follows the last move
  gestures_.push_back({Step::Up, to});
}

bool AutoPlayer::TryHire() {
  BattleSceneIndex* index = BattleSceneIndex::Instance();
  if (!index) return false;
  const int coins = Wallet::Coins();
  // Set on the first call only. Coins already spent are added back, so the figure is the balance
  // from before any hiring.
  if (startBalance_ < 0) startBalance_ = coins + coinsSpent;
  const int earned = coins - startBalance_ + coinsSpent;
  // Example: start 100, keepCoins 20, spendShare 0.5, now 90 coins with 50 spent. Earned is 90 -
  // 100 + 50 = 40, so the budget is 100 - 20 + 20 - 50 = 50.
  const int budget = startBalance_ - keepCoins + static_cast<int>(spendShare * static_cast<float>(earned)) - coinsSpent;
  AddAndUpgradePlayer* best = nullptr;
  int bestPrice = 0;
  for (auto& h : index->slots) {
    AddAndUpgradePlayer* slot = h.get();
    if (!slot || !slot->enabled()) continue;
    // An empty slot has currentPlayer -1, so its next soldier is index 0. The conversion to size_t
    // must come after the addition.
    const size_t next = static_cast<size_t>(slot->currentPlayer + 1);
    if (next >= slot->Players.size() || next >= slot->prices.size()) continue;
    const int price = slot->prices[next];
    // An empty slot first, then the cheapest upgrade.
    const int rank = price + (slot->currentPlayer < 0 ? 0 : 100000);
    // Price decides whether it can be afforded, rank decides the choice, and bestPrice holds a
    // rank. An empty slot at 300 ranks 300 and beats an upgrade at 50, which ranks 100050. On a
    // tie the earlier slot stays.
    if (price <= coins && price <= budget && (!best || rank < bestPrice)) {
      best = slot;
      bestPrice = rank;
    }
  }
  if (!best) return false;
  // Low on the slot's pad, under the part of the screen that aims the crossbow.
  platform::Handle<AddAndUpgradePlayer> h(best);
  Tap([h] {
    if (!h) return Vector2{};
    const platform::Vector3 p = h->transform()->position();
    return ScreenOf({p.x, p.y - 0.3f});
  });
  return true;
}

bool AutoPlayer::TryBoost() {
  BattleSceneIndex* index = BattleSceneIndex::Instance();
  BoostItemUI* boost = BoostItemUI::Instance();
  // Nothing is started while another effect is running.
  if (!index || !boost || boost->currentEffect != WEAPON_EFFECT::NORMAL) return false;
  const bool open = boost->boostItemAnim && boost->boostItemAnim->GetBool("show");
  LevelEnemyManager* spawner = LevelEnemyManager::Instance();
  TheFortrest* fortress = index->fortress.get();
  int alive = 0, freezable = 0, bosses = 0;
  if (spawner)
    for (auto& h : spawner->listEnemySpawned)
      if (platform::GameObject* go = h.get(); go && go->activeInHierarchy())
        if (auto* e = go->GetComponent<SmartEnemyGrounded>(); e && !e->isDead()) {
          ++alive;
          if (e->canBeFreeze) ++freezable;
          // Any enemy with a health value of 1000 or more is treated as a boss, and one is enough
          // to call the field crowded.
          if (e->health >= 1000) ++bosses;
        }
  const bool hurt = fortress && fortress->maxHealth > 0 && fortress->currentHealth / fortress->maxHealth < 0.6f;
  // Nine enemies are a crowd, but four are enough once the fortress is below 60 percent health.
  const bool crowded = alive >= 9 || bosses > 0 || (hurt && alive >= 4);
  if (!crowded) return false;
  // Freeze while most of the field can be frozen, else lightning, else poison.
  std::vector<platform::Button*> order;
  // With 10 alive, 5 freezable put freeze first and 4 do not. Freeze is added again at the end as
  // the last resort; a repeated entry does no harm, since the first usable button wins.
  if (freezable * 2 >= alive) order.push_back(index->freezeButton.get());
  order.push_back(index->lightningButton.get());
  order.push_back(index->poisonButton.get());
  order.push_back(index->freezeButton.get());
  platform::Button* pick = nullptr;
  for (platform::Button* b : order)
    if (b && b->interactable()) {
      pick = b;
      break;
    }
  if (!pick) return false;
  // Opening the panel uses up this decision. The boost is chosen afresh by a later one, when the
  // field may have changed.
  if (!open) {
    platform::Handle<platform::Button> toggle = index->boostToggle;
    Tap([toggle] { return toggle ? CentreOf(toggle->gameObject()) : Vector2{}; });
    boostOpenedAt_ = platform::Time::time();
    return true;
  }
  // The panel slides in over 0.2 s.
  if (platform::Time::time() - boostOpenedAt_ < 0.3f) return false;
  platform::Handle<platform::Button> button(pick);
  Tap([button] { return button ? CentreOf(button->gameObject()) : Vector2{}; });
  ++boosts;
  return true;
}

bool AutoPlayer::TryGrenade(const std::vector<SmartEnemyGrounded*>& enemies) {
  BattleSceneIndex* index = BattleSceneIndex::Instance();
  FuelBarController* fuel = FuelBarController::Instance();
  if (!index || !fuel || !fuel->canUseGrenade() || !index->grenadeButton) return false;
  // Counts enemies within 1.76 of the centre rather than the full 2.2, leaving room for error in
  // the lead.
  const float r = Arsenal::kGrenadeRadius * 0.8f;
  int bestCount = 0;
  float bestWeight = 0;
  Vector2 bestAt;
  for (const SmartEnemyGrounded* centre : enemies) {
    const Vector2 c = Ahead(centre, kGrenadeLead);
    int count = 0;
    float weight = 0;
    for (const SmartEnemyGrounded* e : enemies)
      if (Vector2::Distance(Ahead(e, kGrenadeLead), c) <= r) {
        ++count;
        // Health beyond what one grenade can take is not counted: enemies with 200 and 30 left
        // weigh 80 + 30 = 110.
        weight += std::min(static_cast<float>(e->currentHealth), Arsenal::kGrenadeDamage);
      }
    if (weight > bestWeight) {
      bestWeight = weight;
      bestCount = count;
      bestAt = c;
    }
  }
  // Worth a grenade: a cluster, or one big enemy close to the wall.
  if (bestCount < 3 && bestWeight < Arsenal::kGrenadeDamage * 0.99f) return false;
  // Fewer than three targets are worth a grenade only within 3.5 of the wall top. With no enemies
  // at all the check above has already returned, so bestAt is not read unset.
  if (bestCount < 3 && bestAt.y > BattleField::kWallTop + 3.5f) return false;
  // The target must lie clear of the throw limit and at least 60 pixels inside the screen edges.
  if (bestAt.y <= BattleField::kThrowLimitY + 0.3f || !OnScreen(ScreenOf(bestAt), 60)) return false;
  platform::Handle<platform::Button> button = index->grenadeButton;
  // The end is kept as a world point and converted at each step, so the drag stays on target if
  // the camera moves meanwhile.
  Drag([button] { return button ? CentreOf(button->gameObject()) : Vector2{}; },
       [bestAt] { return ScreenOf(bestAt); }, 4);
  ++grenades;
  return true;
}

bool AutoPlayer::TryFlame(const std::vector<SmartEnemyGrounded*>& enemies) {
  BattleSceneIndex* index = BattleSceneIndex::Instance();
  FuelBarController* fuel = FuelBarController::Instance();
  if (!index || !fuel || !fuel->canUseFlameBottle() || !index->flameButton) return false;
  // The fire burns a strip 10 wide and 1.5 high across the middle of the field.
  int bestCount = 0;
  float bestY = 0;
  for (const SmartEnemyGrounded* centre : enemies) {
    // The strip is centred 0.3 below the enemy, and the 0.7 tolerance below stays just inside its
    // half height of 0.75.
    const float y = Ahead(centre, kFlameLead).y - 0.3f;
    int count = 0;
    for (const SmartEnemyGrounded* e : enemies) {
      const Vector2 p = Ahead(e, kFlameLead);
      if (std::fabs(p.x) <= 5 && std::fabs(p.y - y) <= 0.7f) ++count;
    }
    if (count > bestCount) {
      bestCount = count;
      bestY = y;
    }
  }
  if (bestCount < 3 || bestY <= BattleField::kThrowLimitY + 0.3f) return false;
  platform::Handle<platform::Button> button = index->flameButton;
  // Only the height is chosen; x is fixed at 0 because the strip spans the middle of the field.
  Drag([button] { return button ? CentreOf(button->gameObject()) : Vector2{}; },
       [bestY] { return ScreenOf({0, bestY}); }, 4);
  ++flames;
  return true;
}

bool AutoPlayer::TryRecentre() {
  platform::Camera* cam = platform::Camera::main();
  if (!cam || std::fabs(cam->transform()->position().x - BattleField::kCameraStart.x) < 0.8f) return false;
  // A sideways drag along the wall, where it neither aims nor touches a slot.
  const float dx = (cam->transform()->position().x - BattleField::kCameraStart.x) * 100;
  const float y = 20;
  const float x0 = static_cast<float>(platform::Screen::width()) * 0.5f - dx * 0.5f;
  // Both ends are fixed screen points on purpose: the camera moves during this drag, and points
  // tied to the world would move with it.
  Drag([x0, y] { return Vector2{x0, y}; }, [x0, y, dx] { return Vector2{x0 + dx, y}; }, 6);
  return true;
}

bool AutoPlayer::TryAim(const std::vector<SmartEnemyGrounded*>& enemies) {
  BattleSceneIndex* index = BattleSceneIndex::Instance();
  if (!index || !index->crossbow || enemies.empty()) return false;
  const Vector2 bow = index->crossbow->transform()->position();
  const float reach = index->crossbow->checkRadius;
  // The crossbow finds what comes within reach by itself; a tap is for what shoots from beyond it.
  const SmartEnemyGrounded* pick = nullptr;
  float pickDistance = 1e9f;
  for (const SmartEnemyGrounded* e : enemies) {
    const float d = Vector2::Distance(Vector2(e->transform()->position()), bow);
    // One enemy within reach ends the search, even if a distant shooter has already been picked.
    if (d <= reach) return false;
    const bool shooting = e->rangeAttack && e->enemyState == ENEMYSTATE::ATTACK;
    if (shooting && d < pickDistance) {
      pick = e;
      pickDistance = d;
    }
  }
  if (!pick) return false;
  // A tap is skipped while the crossbow is already held on a point within 0.5 of this enemy, so
  // the same order is not repeated at every decision.
  if (CrossbowShootPointBtn* point = CrossbowShootPointBtn::Instance();
      point && point->isWorking() && Vector2::Distance(point->forcePoint, Vector2(pick->transform()->position())) < 0.5f)
    return false;
  const Vector2 at = ScreenOf(Vector2(pick->transform()->position()));
  if (!OnScreen(at) || !ReachesField(at, index->touchArea.get())) return false;
  // The tap uses the very point that was just tested, not a fresh one, so it cannot land on an
  // interface element the test ruled out.
  Tap([at] { return at; });
  return true;
}

}  // namespace game
