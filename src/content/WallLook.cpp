#include "content/WallLook.h"

#include "content/BattleArt.h"

namespace game {

const char* WallLook::PictureFor(float healthShare) {
  if (healthShare > 0.5f) return Art::kWall;
  if (healthShare >= 0.2f) return Art::kWallCracked;
  return Art::kWallRuined;
}

void WallLook::Update() {
  TheFortrest* f = fortress.get();
  if (!f || f->maxHealth <= 0) return;
  if (f->gameObject()->activeInHierarchy()) transform()->SetPosition(f->transform()->position());
  const char* picture = PictureFor(f->currentHealth / f->maxHealth);
  if (picture == shown_) return;
  shown_ = picture;
  for (auto& piece : pieces)
    if (piece) piece->sprite = picture;
}

}  // namespace game
