/*
 * Rolls the drop chance, picks a value and gives it to a coin taken from the pool at the enemy's
 * position, ending quietly if the template or the coin is not available.
 */
#include "enemies/GiveCoinWhenDie.h"

#include "enemies/CoinController.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace game {

void GiveCoinWhenDie::GiveCoin() {
  // The comparison is strict, so a chance of 0 never drops a coin.
  if (!(platform::Random::Value() < chanceSpawnCoin)) return;
  const int value = platform::Random::Range(coinGiveMin, coinGiveMax);
  const platform::Template* coin = platform::Templates::Find(kCoinTemplate);
  if (!coin) return;
  platform::Vector3 at = transform()->position();
  platform::GameObject* go = SpawnSystemHelper::TakeSpare(coin, at);
  if (!go) return;
  if (auto* c = go->GetComponent<CoinController>()) {
    c->source = coin;
    c->Init(value);
  }
}

}  // namespace game
