#pragma once
// A simple, deterministic stand-in for the player, used by the headless
// autoplay, the balance table and the tests. It plays through the same input
// as a person: taps on the soldier slots to hire and upgrade when the coins
// allow, taps ranged attackers the crossbow cannot reach, drags grenades onto
// clusters and flame bottles across crowded rows, opens the boost panel and
// starts a boost when the field gets crowded, and pans the camera back to the
// middle after a throw has pulled it aside. Everything it decides comes from
// the scene and the game's random generator, so a seed replays a battle.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class SmartEnemyGrounded;

class AutoPlayer : public platform::Component {
 public:
  float thinkInterval = 0.2f;  // seconds of game time between decisions
  bool useThrows = true;
  bool useBoosts = true;
  bool hireSoldiers = true;
  bool aimByHand = true;

  // How freely it spends on soldiers: never below `keepCoins` of the balance
  // it started with, and at most `spendShare` of what it picks up.
  int keepCoins = 0;
  float spendShare = 1;

  // Coins spent on soldiers in this battle, and what it did.
  int coinsSpent = 0;
  int taps = 0, hires = 0, grenades = 0, flames = 0, boosts = 0;

 protected:
  void Update() override;

 private:
  // One step of a gesture: the pointer goes down, moves or comes up at a
  // screen point computed when the step runs (the camera may have moved).
  enum class Step { Down, Move, Up };
  struct Gesture {
    Step step;
    std::function<platform::Vector2()> at;
  };

  void Think();
  bool TryHire();
  bool TryBoost();
  bool TryGrenade(const std::vector<SmartEnemyGrounded*>& enemies);
  bool TryFlame(const std::vector<SmartEnemyGrounded*>& enemies);
  bool TryAim(const std::vector<SmartEnemyGrounded*>& enemies);
  bool TryRecentre();
  void Tap(std::function<platform::Vector2()> at);
  void Drag(std::function<platform::Vector2()> from, std::function<platform::Vector2()> to, int steps);
  void CountSpending();

  std::vector<Gesture> gestures_;
  size_t next_ = 0;
  float thinkTimer_ = 0;
  float boostOpenedAt_ = -1;
  std::vector<int> slotLevels_;  // last seen soldier index per slot
  int startBalance_ = -1;
};

}  // namespace game
