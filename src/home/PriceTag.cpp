/*
 * Keeps a price label, its coin and its buy button in step with the player's coins, and plays the
 * effects of a purchase. Setting or clearing a price and a change of the coin balance all end in
 * Refresh, which derives the whole look from price_, priced_ and the Wallet. Refresh can therefore
 * be called at any time and as often as needed.
 */
#include "home/PriceTag.h"

#include "panels/RewardMoment.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

using platform::Ease;
using platform::Sequence;
using platform::Tween;
using platform::Vector3;

void PriceTag::Start() {
  Listen();
  Refresh();
}

void PriceTag::Listen() {
  // Start and SetPrice both come here, in either order; one subscription is enough.
  if (wallet_.active()) return;
  platform::Handle<PriceTag> self(this);
  wallet_ = Wallet::Subscribe([self](Currency currency, int32_t) {
    if (PriceTag* tag = self.get(); tag && currency == Currency::Coins) tag->Refresh();
  });
}

void PriceTag::SetPrice(int price) {
  price_ = price;
  priced_ = true;
  Listen();
  Refresh();
}

void PriceTag::ClearPrice() {
  priced_ = false;
  Refresh();
}

bool PriceTag::affordable() const { return !priced_ || Wallet::CanAfford(Currency::Coins, price_); }

void PriceTag::Refresh() {
  const bool covered = affordable();
  if (platform::Text* t = label.get()) {
    if (priced_) {
      std::string text = std::to_string(price_);
      if (t->text != text) t->text = std::move(text);
    }
    t->color = covered ? kAffordable : kShort;
  }
  if (platform::GameObject* c = coin.get(); c && c->activeSelf() != priced_) {
    c->SetActive(priced_);
    if (platform::GameObject* box = number.get()) {
      platform::RectTransform* at = platform::RectTransform::Of(box);
      // The place is remembered once, before the first move, since later reads could return the
      // centred x of 0 instead.
      if (!labelAt_) labelAt_ = at->anchoredPosition();
      at->SetAnchoredPosition(priced_ ? *labelAt_ : platform::Vector2{0, labelAt_->y});
    }
  }
  if (platform::Image* f = face.get(); f && priced_) {
    const std::string& sprite = covered ? faceSprite : shortSprite;
    if (f->sprite != sprite) f->sprite = sprite;
  }
}

// ---- how a purchase feels ------------------------------------------------------------

void PurchaseFeel::Pop(platform::Transform* t, float peak) {
  if (!t) return;
  // Earlier tweens must go before the scale is read, or a half-swollen size would become the new
  // resting size.
  Tween::KillAll(t, true);
  const Vector3 base = t->localScale();
  Sequence::Create()
      .Append(Tween::Scale(t, Vector3{base.x * peak, base.y * peak, base.z}, kPopSeconds * 0.4f).SetEase(Ease::OutQuad))
      .Append(Tween::Scale(t, base, kPopSeconds * 0.6f).SetEase(Ease::OutBounce))
      .SetTarget(platform::Handle<platform::Object>(t))
      .SetUpdate(true);
}

void PurchaseFeel::Pulse(platform::Transform* t) { Pop(t, 1.12f); }

void PurchaseFeel::Spend(int amount, const platform::Transform* counter, const platform::Transform* to) {
  if (!counter || !to || !counter->gameObject()->activeInHierarchy()) return;
  RewardMoment::PlaySpend(Currency::Coins, amount, counter->position(), to->position());
}

}  // namespace game
