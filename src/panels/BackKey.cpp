/*
 * Keeps a list of back key answers and decides who gets each Escape press: the host's overlay
 * first, then the panels through UIManager, then the newest claim. A Claim object holds only the
 * id of its list entry, so moving it hands over the id and destroying it withdraws the entry.
 */
#include "panels/BackKey.h"

#include <utility>
#include <vector>

#include "panels/UIManager.h"
#include "platform/core/Resets.h"
#include "platform/host/Host.h"
#include "platform/host/HostChannel.h"
#include "platform/input/Input.h"

namespace game {

namespace {

struct Claimed {
  uint64_t id;
  BackKey::Answer answer;
};

std::vector<Claimed> gClaims;  // oldest first
uint64_t gNextId = 0;

// gNextId keeps counting across a reset, so a Claim that outlives it cannot withdraw a newer entry
// through a reused id.
void ResetClaims() { gClaims.clear(); }

[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "back key", &ResetClaims);

void Withdraw(uint64_t id) {
  std::erase_if(gClaims, [id](const Claimed& c) { return c.id == id; });
}

}  // namespace

// Ids start at 1, leaving 0 for a claim that holds nothing.
BackKey::Claim::Claim(Answer answer) : id_(++gNextId) { gClaims.push_back({id_, std::move(answer)}); }

BackKey::Claim::Claim(Claim&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

BackKey::Claim& BackKey::Claim::operator=(Claim&& other) noexcept {
  if (this != &other) {
    reset();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

BackKey::Claim::~Claim() { reset(); }

void BackKey::Claim::reset() {
  if (id_ != 0) Withdraw(std::exchange(id_, 0));
}

bool BackKey::HeldByHost() {
  const platform::HostChannel* channel = platform::Host::Channel();
  return channel && channel->holdsBackKey();
}

bool BackKey::Press() {
  if (HeldByHost()) return false;
  if (UIManager::Instance().Back()) return true;
  if (gClaims.empty()) return false;
  // A copy: the answer may withdraw its own claim or make a new one.
  Answer answer = gClaims.back().answer;
  // An empty answer still uses up the press.
  if (answer) answer();
  return true;
}

void BackKey::System::AfterUpdate() {
  if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) Press();
}

}  // namespace game
