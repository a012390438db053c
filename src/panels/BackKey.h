#pragma once
// The phone's back key (Escape on the desktop). One press does one thing, the
// first of these that applies:
//
//   1. nothing, while an overlay of the host's own (a video, its quit question)
//      is in front of the game: the key is the host's;
//   2. the newest open panel answers (BasePanel::OnBack): a dialog closes, a
//      loading bar ignores the key, a page passes it on;
//   3. the scene's answer: the battle pauses or resumes, the home page asks
//      whether to leave the game.
//
// A scene gives its answer with a claim that lasts as long as the object that
// holds it (a component of the scene keeps it as a member); the newest live
// claim answers:
//
//   backClaim_ = BackKey::Claim([this] { TogglePause(); });
//
// BackKey::System reads the key once a frame, after Update; tests call Press().
#include <cstdint>
#include <functional>

#include "platform/core/Engine.h"

namespace game {

class BackKey {
 public:
  using Answer = std::function<void()>;

  // A scene's answer, withdrawn when the claim is destroyed or reset.
  class Claim {
   public:
    Claim() = default;
    explicit Claim(Answer answer);
    Claim(Claim&& other) noexcept;
    Claim& operator=(Claim&& other) noexcept;
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    ~Claim();
    void reset();
    explicit operator bool() const { return id_ != 0; }

   private:
    uint64_t id_ = 0;
  };

  // What one press does; true when something took it.
  static bool Press();
  // Whether the host's own overlay holds the key this frame.
  static bool HeldByHost();

  // Reads the key after every Update (install it once, after the standard systems).
  class System : public platform::System {
   public:
    void AfterUpdate() override;
  };
};

}  // namespace game
