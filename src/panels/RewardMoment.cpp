/*
 * Flies copies of a template image along a bowed path and raises a signed amount label, with every
 * position worked out from an age counted in unscaled time. Play and PlaySpend build an instance,
 * Begin or BeginSpend picks the end points, and Launch creates the pieces and sets the end time.
 * Update then moves everything, calls Land once and finally destroys the object. The hold counts
 * and counter handles are shared by all moments, and RewardHold objects raise and lower those
 * counts.
 */
#include "panels/RewardMoment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <spdlog/fmt/fmt.h>

#include "audio/BKMusic.h"
#include "panels/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resets.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace game {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// The enum value is the array index, so the three-element arrays here must grow if Currency gains
// a value above 2.
size_t Slot(Currency currency) { return static_cast<size_t>(currency); }

// Every live moment (tests count them).
std::vector<platform::Handle<RewardMoment>> gLive;
// Holds per currency, and the counter each currency's pieces fly to.
std::array<int, 3> gHolds{};
std::array<platform::Handle<platform::Transform>, 3> gCounters{};

std::vector<platform::Handle<RewardMoment>>& Live() { return gLive; }

}  // namespace

// RewardHold objects may outlive this reset with held_ still set, so Release has to cope with a
// count that is already zero.
void RewardMoment::ResetState() {
  gLive.clear();
  gHolds.fill(0);
  gCounters.fill({});
}

namespace {
// Registration happens while this constant is initialised, so nothing has to call it; the value
// itself is not read.
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "reward moments", &RewardMoment::ResetState);
}  // namespace

// ---- holds ----------------------------------------------------------------------

RewardHold::RewardHold(Currency currency) : currency_(currency), held_(true) {
  ++gHolds[Slot(currency)];
}

// Lets go of its own hold first, then takes over the other's without touching the count. In Begin,
// the temporary raises the count to 1, the empty hold_ releases nothing, and the emptied
// temporary's destructor leaves it at 1.
RewardHold& RewardHold::operator=(RewardHold&& other) noexcept {
  if (this != &other) {
    Release();
    currency_ = other.currency_;
    held_ = other.held_;
    other.held_ = false;
  }
  return *this;
}

// Clearing held_ first makes repeat calls harmless: Land, the scene listener, OnDestroy and the
// destructor may all call this for one hold, and the count drops once.
void RewardHold::Release() {
  if (!held_) return;
  held_ = false;
  int& count = gHolds[Slot(currency_)];
  if (count > 0) --count;
}

bool RewardMoment::Held(Currency currency) { return gHolds[Slot(currency)] > 0; }

void RewardMoment::SetCounter(Currency currency, platform::Transform* counter) {
  gCounters[Slot(currency)] = platform::Handle<platform::Transform>(counter);
}

// Handles whose moment is gone are dropped before counting.
int RewardMoment::Count() {
  std::erase_if(Live(), [](const platform::Handle<RewardMoment>& m) { return !m; });
  return static_cast<int>(Live().size());
}

// ---- the moment -----------------------------------------------------------------

RewardMoment* RewardMoment::Make() {
  // Returns null when the template is missing, and also when it lacks the component, in which case
  // the new object is destroyed again.
  const platform::Template* look = platform::Templates::Find(kTemplatePath);
  if (!look) return nullptr;
  GameObject* go = platform::Instantiate(look, {}, 0, UIManager::Instance().canvasTrans());
  auto* moment = go->GetComponent<RewardMoment>();
  if (!moment) platform::Destroy(go);
  return moment;
}

RewardMoment* RewardMoment::Play(Currency currency, int amount, Vector3 from) {
  if (amount <= 0) return nullptr;
  RewardMoment* moment = Make();
  if (moment) moment->Begin(currency, amount, from);
  return moment;
}

RewardMoment* RewardMoment::PlaySpend(Currency currency, int amount, Vector3 counter, Vector3 to) {
  if (amount <= 0) return nullptr;
  RewardMoment* moment = Make();
  if (moment) moment->BeginSpend(currency, amount, counter, to);
  return moment;
}

// Drops z and converts into this object's space, where the pieces, as its children, are placed.
Vector2 RewardMoment::Local(Vector3 world) const { return transform()->InverseTransformPoint({world.x, world.y}); }

void RewardMoment::Begin(Currency currency, int amount, Vector3 from) {
  currency_ = currency;
  amount_ = amount;
  hold_ = RewardHold(currency);
  const Vector2 start = Local(from);
  const platform::Transform* counter = gCounters[Slot(currency)].get();
  // A counter that is gone or inactive is not used as a target: the pieces then rise 120 units and
  // the label starts where they did.
  const bool toCounter = counter && counter->gameObject()->activeInHierarchy();
  const Vector2 target = toCounter ? Local(counter->position()) : start + Vector2{0, 120};
  plusAt_ = toCounter ? target + plusOffset : start;
  // With 8 pieces, 3 brawns fly as 3 and 500 brawns as 8, while coins fly as 8 for any amount. The
  // inner max keeps the upper bound from falling below 1, which std::clamp requires.
  Launch(start, target, std::clamp(currency == Currency::Brawns ? amount : pieces, 1, std::max(1, pieces)));
}

// Takes no hold, so the release in Land does nothing for a spend. Eight pieces halve to 4, and a
// setting of 1 halves to 0 and is raised back to 1.
void RewardMoment::BeginSpend(Currency currency, int amount, Vector3 counter, Vector3 to) {
  currency_ = currency;
  amount_ = amount;
  spend_ = true;
  const Vector2 start = Local(counter);
  plusAt_ = start + minusOffset;
  // Fewer pieces than a reward: a purchase is the smaller moment.
  Launch(start, Local(to), std::clamp(pieces / 2, 1, std::max(1, pieces)));
}

void RewardMoment::Launch(Vector2 start, Vector2 target, int count) {
  Live().emplace_back(this);
  // A scene load ends the moment at once: the counters of the new scene show
  // the true balance from their first frame.
  const platform::Handle<RewardMoment> self(this);
  // The listener captures a handle, not a bare pointer, so it finds nothing if the moment has
  // already gone. It releases the hold itself, so the counter need not wait for OnDestroy.
  sceneListener_ = platform::SceneManager::AddSceneLoaded([self](platform::Scene&) {
    if (RewardMoment* m = self.get()) {
      m->hold_.Release();
      platform::Destroy(m->gameObject());
    }
  });

  // Without a prototype image no pieces are made, but the label, sound and timing still run.
  const platform::Image* proto = (currency_ == Currency::Brawns ? brawnPiece : coinPiece).get();
  for (int i = 0; proto && i < count; ++i) {
    // Named as its piece in the document, which marks it as a flying piece.
    GameObject* piece = GameObject::Create(proto->gameObject()->name, transform());
    const platform::RectTransform* shape = platform::RectTransform::Of(proto->gameObject());
    platform::RectTransform::Of(piece)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, shape->sizeDelta(), {0, 0});
    auto* image = piece->AddComponent<platform::Image>();
    image->sprite = proto->sprite;
    image->color = proto->color;
    image->preserveAspect = proto->preserveAspect;
    image->raycastTarget = false;
    // A small spray around the start, the same every time (no draw from the
    // game's random numbers, which seeded runs replay).
    const float angle = static_cast<float>(i) * 2.39996f;
    const float radius = i == 0 ? 0 : 26;
    const Vector2 spray{std::cos(angle) * radius, std::sin(angle) * radius};
    piece->transform()->SetLocalPosition({start.x + spray.x, start.y + spray.y, 0});
    // Pieces wait switched off until Update finds that their delay has passed.
    piece->SetActive(false);
    flight_.push_back({platform::Handle<platform::Transform>(piece->transform()), start + spray, target,
                       static_cast<float>(i) * stagger});
  }
  if (plus) plus->SetAsLastSibling();
  // With the default timings and 8 pieces the last one lands at 7 * 0.06 + 0.55 = 0.97 s, while
  // the label needs 0.55 + 1.0 = 1.55 s, so the moment ends at 1.55 s.
  const float lastLanding = (flight_.empty() ? 0 : flight_.back().delay) + flySeconds;
  end_ = std::max(lastLanding, flySeconds + riseSeconds);
}

void RewardMoment::Land() {
  landed_ = true;
  BKMusic* music = BKMusic::Instance();
  if (music && !spend_) music->PlaySound(currency_ == Currency::Brawns ? kBrawnSound : kCoinSound);
  // The counter starts counting as the first piece arrives.
  hold_.Release();
  if (plusText) {
    plusText->text = spend_ ? fmt::format("-{}", amount_) : fmt::format("+{}", amount_);
    if (spend_) plusText->color = kSpendColour;
  }
  if (plus) {
    plus->SetLocalPosition({plusAt_.x, plusAt_.y, 0});
    plus->gameObject()->SetActive(true);
  }
}

void RewardMoment::Update() {
  // An amount of zero means neither Begin nor BeginSpend has run, so nothing may age or be
  // destroyed yet.
  if (amount_ <= 0) return;
  age_ += platform::Time::unscaledDeltaTime();
  for (Piece& p : flight_) {
    platform::Transform* t = p.transform.get();
    if (!t) continue;
    // The fraction is zero or less before the piece's delay and 1 or more after landing; both
    // leave it switched off. With the defaults, a piece delayed 0.06 s is at 0.5 when the age is
    // 0.335 s: a quarter of the way along the line, bowed up by the full 90 units, at scale 0.925.
    const float f = flySeconds > 0 ? (age_ - p.delay) / flySeconds : 1;
    const bool flying = f > 0 && f < 1;
    if (t->gameObject()->activeSelf() != flying) t->gameObject()->SetActive(flying);
    if (!flying) continue;
    // Slow out of the start, fast into the counter, bowing upwards on the way.
    const float e = f * f;
    const Vector2 line = p.from + (p.to - p.from) * e;
    const float bow = arc * 4 * f * (1 - f);
    t->SetLocalPosition({line.x, line.y + bow, 0});
    const float s = 1 - 0.3f * e;
    t->SetLocalScale({s, s, 1});
  }
  // A spend's "-N" shows as the coins leave; a reward's "+N" as they arrive.
  const float since = spend_ ? age_ : age_ - flySeconds;
  // A spend lands on its first update. A reward lands once the age reaches flySeconds, which is
  // when the first piece, having no delay, arrives.
  if (!landed_ && since >= 0) Land();
  if (landed_ && plus) {
    const float f = riseSeconds > 0 ? std::clamp(since / riseSeconds, 0.0f, 1.0f) : 1;
    // The climb starts fast and settles: halfway through the time the label has risen 0.75 of the
    // way, 22.5 of 30 units.
    const float climb = 1 - (1 - f) * (1 - f);
    plus->SetLocalPosition({plusAt_.x, plusAt_.y + rise * climb, 0});
    // The label grows from 0.6 to full size in the first 15 percent of its time, stays opaque
    // until 55 percent, then fades evenly to nothing.
    const float pop = std::min(1.0f, f / 0.15f);
    const float s = 0.6f + 0.4f * pop;
    plus->SetLocalScale({s, s, 1});
    if (plusFade) plusFade->SetAlpha(f < 0.55f ? 1 : 1 - (f - 0.55f) / 0.45f);
  }
  if (age_ >= end_) platform::Destroy(gameObject());
}

// Covers every way a moment can end, including destruction before landing, so neither a hold nor a
// scene listener is left behind.
void RewardMoment::OnDestroy() {
  hold_.Release();
  if (sceneListener_) platform::SceneManager::RemoveSceneLoaded(sceneListener_);
  sceneListener_ = 0;
  std::erase_if(Live(), [this](const platform::Handle<RewardMoment>& m) { return !m || m.get() == this; });
}

}  // namespace game
