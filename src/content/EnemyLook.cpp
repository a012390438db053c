/*
 * Gives a freshly built enemy its final look. DressEnemy moves the picture from the root to a new
 * "body" child, has that child sorted by the height of its feet, and then dresses the three status
 * overlays through DressEffect. The overlay children must exist already, as they are looked up by
 * name. Call it once per enemy, since a second call would add another body and more animators.
 */
#include "content/EnemyLook.h"

#include "enemies/SortingOrderLayer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

// The overlays keep their picture (a little larger than the enemy) and play
// its animation above the enemy.
void DressEffect(platform::GameObject& enemy, const char* name, const char* animator, const char* particles,
                 platform::Vector2 size) {
  // An enemy without this overlay is simply left as it is, so a kind need not provide all three.
  platform::Transform* t = enemy.transform()->Find(name);
  if (!t) return;
  platform::GameObject* fx = t->gameObject();
  if (auto* s = fx->GetComponent<platform::SpriteRenderer>()) {
    s->size = size * 1.05f;
    s->sortingLayer = platform::SortingLayers::Effects;
    s->sortingOrder = 2;
  }
  fx->AddComponent<platform::Animator>(animator);
  if (particles)
    platform::GameObject::Create("Particles", fx->transform())->AddComponent<platform::ParticleEmitter>(particles);
}

}  // namespace

void DressEnemy(platform::GameObject& go, const EnemyKindDef& def) {
  auto* own = go.GetComponent<platform::SpriteRenderer>();
  platform::GameObject* body = platform::GameObject::Create("body", go.transform());
  auto* s = body->AddComponent<platform::SpriteRenderer>();
  s->sprite = def.sprite;
  s->size = def.size;
  s->sortingLayer = platform::SortingLayers::Units;
  // Tint and layer set on the root carry over to the body; an enemy without a root renderer is
  // drawn on the Units layer.
  if (own) {
    s->color = own->color;
    s->sortingLayer = own->sortingLayer;
    own->sprite.clear();  // the body draws the enemy now
  }
  auto* order = body->AddComponent<SortingOrderLayer>();
  order->updateType = UPDATE_TYPE::Repeat;
  // Measured from the centre, so an enemy 2 high is sorted by a point 0.88 below it, just above
  // the picture's lower edge.
  order->yOffset = -0.44f * def.size.y;  // the feet decide who stands in front
  order->spriteRenderer = s;
  DressEffect(go, "FreezeFX", "animators/fx/frost", "particles/frost", def.size);
  DressEffect(go, "PoisonFX", "animators/fx/poison", "particles/poison", def.size);
  DressEffect(go, "LightningFX", "animators/fx/lightning", nullptr, def.size);
}

}  // namespace game
