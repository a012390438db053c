#include "enemies/SmokeFollowParent.h"

namespace game {

void SmokeFollowParent::Awake() {
  parent = transform()->parent();
  transform()->SetParent(nullptr, true);
}

void SmokeFollowParent::Update() {
  // Once the owner is gone the smoke stays where it was last.
  if (parent) transform()->SetPosition(parent->position());
}

}  // namespace game
