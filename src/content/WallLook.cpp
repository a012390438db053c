/*
 * Each frame WallLook copies the fortress's position, turns its health into a stage from 0 to 2
 * and swaps the sprites only when the stage changes. New entries in pictures or pieces therefore
 * wait for the next change.
 */
#include "content/WallLook.h"

#include "content/BattleArt.h"

namespace game {

WallLook::WallLook() : pictures{Art::kWall, Art::kWallCracked, Art::kWallRuined} {}

int WallLook::StageFor(float healthShare) {
  // Exactly 0.5 is already cracked, and exactly 0.2 is not yet ruined.
  if (healthShare > 0.5f) return 0;
  if (healthShare >= 0.2f) return 1;
  return 2;
}

const char* WallLook::PictureFor(float healthShare) {
  constexpr const char* kDefault[3] = {Art::kWall, Art::kWallCracked, Art::kWallRuined};
  return kDefault[StageFor(healthShare)];
}

void WallLook::Update() {
  TheFortrest* f = fortress.get();
  if (!f || f->maxHealth <= 0) return;
  if (f->gameObject()->activeInHierarchy()) transform()->SetPosition(f->transform()->position());
  const int stage = StageFor(f->currentHealth / f->maxHealth);
  if (stage == shown_) return;
  shown_ = stage;
  for (auto& piece : pieces)
    if (piece) piece->sprite = pictures[static_cast<size_t>(stage)];
}

}  // namespace game
